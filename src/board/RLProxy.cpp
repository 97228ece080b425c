/*
 * Keeps pointers to the pieces by row and column, in one grid for each sheet size and a third for
 * the solver, and never deletes a piece. The flag m_isSheet4X6 picks the grid and the limits that
 * the calls on the current board use, so it must be set before the pieces of a new board are
 * added. Cells off the sheet are ignored on writing and read as null.
 */
#include "board/RLProxy.h"

namespace Rillway {

namespace {
RLProxy::Grid EmptyGrid(int rows, int columns)
{
    return RLProxy::Grid(static_cast<std::size_t>(rows), std::vector<Pump*>(static_cast<std::size_t>(columns), nullptr));
}

Pump* CellOf(const RLProxy::Grid& grid, int row, int column, int rows, int columns)
{
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return nullptr;
    // The grid's real size is checked as well, because SetPumpData and SetAutoPumpData take over a
    // grid of whatever size they are given.
    if (static_cast<std::size_t>(row) >= grid.size() || static_cast<std::size_t>(column) >= grid[row].size())
        return nullptr;
    return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}
} // namespace

RLProxy::RLProxy()
    : m_PumpArray1(EmptyGrid(kRows6, kColumns6))
    , m_PumpArray2(EmptyGrid(kRows4, kColumns4))
    , m_AutoPumpArray(EmptyGrid(kRows6, kColumns6))
{
}

// A null piece empties the cell, and a second piece for the same cell replaces the first.
void RLProxy::AddPumpData(Pump* data, int row, int column)
{
    if (row < 0 || column < 0 || row >= RowCount() || column >= ColumnCount())
        return;
    Grid& grid = Current();
    if (static_cast<std::size_t>(row) < grid.size() && static_cast<std::size_t>(column) < grid[row].size())
        grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = data;
}

void RLProxy::SetPumpData(const Grid& data) { Current() = data; }

const RLProxy::Grid& RLProxy::GetPumpData() const { return Current(); }

Pump* RLProxy::CheckIfPumpDataExist(int pRow, int pColumn) const
{
    return CellOf(Current(), pRow, pColumn, RowCount(), ColumnCount());
}

// Only the sheet the flag selects is emptied; the other keeps its pointers.
void RLProxy::ClearPumpData() { Current() = EmptyGrid(RowCount(), ColumnCount()); }

void RLProxy::AddAutoPumpData(Pump* data, int row, int column)
{
    if (row < 0 || column < 0 || row >= kRows6 || column >= kColumns6)
        return;
    m_AutoPumpArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = data;
}

Pump* RLProxy::CheckIfAutoPumpDataExist(int pRow, int pColumn) const
{
    return CellOf(m_AutoPumpArray, pRow, pColumn, kRows6, kColumns6);
}

void RLProxy::ClearAutoPumpData() { m_AutoPumpArray = EmptyGrid(kRows6, kColumns6); }

} // namespace Rillway
