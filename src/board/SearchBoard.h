// A plain copy of a board for the route search: kinds and rotation states by cell, nothing else.
#pragma once

#include "board/PumpDirType.h"
#include "board/PumpType.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Rillway {

// What the search needs of a piece; named as the piece's own fields.
struct SearchCell {
    PumpType m_type = PumpType::None;
    int32_t m_currRotateState = 0;
    bool operator==(const SearchCell&) const = default;
};

class SearchBoard {
public:
    static constexpr int32_t kSheet6Rows = 8;
    static constexpr int32_t kSheet6Columns = 6;
    static constexpr int32_t kSheet4Rows = 6;
    static constexpr int32_t kSheet4Columns = 4;

    SearchBoard() = default;
    // Any size works; the game's sheets are 8 x 6 and 6 x 4.
    SearchBoard(int32_t pRows, int32_t pColumns)
        : m_rows(pRows > 0 ? pRows : 0)
        , m_columns(pColumns > 0 ? pColumns : 0)
        , m_cells(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns))
    {
    }

    static SearchBoard Sheet6Wide() { return {kSheet6Rows, kSheet6Columns}; }
    static SearchBoard Sheet4Wide() { return {kSheet4Rows, kSheet4Columns}; }

    int32_t Rows() const { return m_rows; }
    int32_t Columns() const { return m_columns; }

    bool Contains(BoardCell pCell) const
    {
        return pCell.row >= 0 && pCell.row < m_rows && pCell.column >= 0 && pCell.column < m_columns;
    }

    // Row-major index of a cell on the board; the caller checks Contains.
    size_t IndexOf(BoardCell pCell) const
    {
        return static_cast<size_t>(pCell.row) * static_cast<size_t>(m_columns) + static_cast<size_t>(pCell.column);
    }

    // The piece at a cell, or none for an empty cell or one off the board
    // (CheckIfPumpDataExist). A cell of kind None is a blank cell and reads as none.
    std::optional<SearchCell> At(BoardCell pCell) const
    {
        if (!Contains(pCell))
            return std::nullopt;
        const std::optional<SearchCell>& cell = m_cells[IndexOf(pCell)];
        if (cell && cell->m_type == PumpType::None)
            return std::nullopt;
        return cell;
    }

    // Writes off the board are ignored, as the store ignores them.
    void Set(BoardCell pCell, std::optional<SearchCell> pPiece)
    {
        if (Contains(pCell))
            m_cells[IndexOf(pCell)] = pPiece;
    }

    void Clear(BoardCell pCell) { Set(pCell, std::nullopt); }

    bool operator==(const SearchBoard&) const = default;

private:
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    std::vector<std::optional<SearchCell>> m_cells;
};

} // namespace Rillway
