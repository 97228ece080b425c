// The shared store of the board: pieces by cell for each sheet, the target route, the solver's board.
#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"

#include <array>
#include <memory>
#include <vector>

namespace Rillway {

class Pump;

class RLProxy : public ComponentOf<RLProxy>, public Singleton<RLProxy> {
public:
    static constexpr const char* kClassName = "RLProxy";
    static constexpr int kRows6 = 8, kColumns6 = 6, kRows4 = 6, kColumns4 = 4;

    // A grid [row][column] of piece references; 8 x 6 for the 6-wide sheet and
    // the solver, 6 x 4 for the 4-wide sheet.
    using Grid = std::vector<std::vector<Pump*>>;
    using Route = std::vector<Pump*>;

    RLProxy();

    void AddPumpData(Pump* data, int row, int column);
    void SetPumpData(const Grid& data);
    const Grid& GetPumpData() const;
    // The piece at a cell of the current board, or null off the sheet or in an empty cell.
    Pump* CheckIfPumpDataExist(int pRow, int pColumn) const;
    void ClearPumpData();
    int RowCount() const { return m_isSheet4X6 ? kRows4 : kRows6; }
    int ColumnCount() const { return m_isSheet4X6 ? kColumns4 : kColumns6; }

    // The route is shared, not copied: the board controller and the store see one list.
    void SetTargetWinPumpData(std::shared_ptr<Route> data) { m_targetWinPumpData = std::move(data); }
    const std::shared_ptr<Route>& GetTargetPumpData() const { return m_targetWinPumpData; }

    void AddAutoPumpData(Pump* data, int row, int column);
    void SetAutoPumpData(const Grid& data) { m_AutoPumpArray = data; }
    const Grid& GetAutoPumpData() const { return m_AutoPumpArray; }
    Pump* CheckIfAutoPumpDataExist(int pRow, int pColumn) const;
    void ClearAutoPumpData();

    Grid m_PumpArray1;
    Grid m_PumpArray2;
    bool m_isSheet4X6 = false;
    std::shared_ptr<Route> m_targetWinPumpData = std::make_shared<Route>();
    Grid m_AutoPumpArray;

private:
    Grid& Current() { return m_isSheet4X6 ? m_PumpArray2 : m_PumpArray1; }
    const Grid& Current() const { return m_isSheet4X6 ? m_PumpArray2 : m_PumpArray1; }
};

} // namespace Rillway
