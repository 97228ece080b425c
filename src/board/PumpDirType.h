// Sides of a cell and the board geometry that links a cell to its neighbours.
#pragma once

#include <cstdint>

namespace Rillway {

// Bit values, so that a passage is the sum of the two sides it joins.
enum class PumpDirType : int32_t {
    None = 0,
    Top = 2,
    Right = 4,
    Bottom = 8,
    Left = 16,
};

// A cell of the board; row 0 is the top row, column 0 the left column.
struct BoardCell {
    int32_t row = 0;
    int32_t column = 0;
    bool operator==(const BoardCell&) const = default;
};

constexpr int32_t SideBits(PumpDirType pSide) { return static_cast<int32_t>(pSide); }

// True for a value that names exactly one side; how the tracers tell that a
// passage xor an entry side leaves an exit.
constexpr bool IsSingleSide(int32_t pValue)
{
    return pValue == SideBits(PumpDirType::Top) || pValue == SideBits(PumpDirType::Right)
        || pValue == SideBits(PumpDirType::Bottom) || pValue == SideBits(PumpDirType::Left);
}

// Water that leaves a cell through one side enters the neighbour through this one.
constexpr PumpDirType OppositeSide(PumpDirType pSide)
{
    switch (pSide) {
    case PumpDirType::Top: return PumpDirType::Bottom;
    case PumpDirType::Right: return PumpDirType::Left;
    case PumpDirType::Bottom: return PumpDirType::Top;
    case PumpDirType::Left: return PumpDirType::Right;
    case PumpDirType::None: break;
    }
    return PumpDirType::None;
}

// The cell beyond a side; may lie off the board, the caller checks. None gives the cell itself.
constexpr BoardCell NeighbourThrough(BoardCell pCell, PumpDirType pSide)
{
    switch (pSide) {
    case PumpDirType::Top: return {pCell.row - 1, pCell.column};
    case PumpDirType::Right: return {pCell.row, pCell.column + 1};
    case PumpDirType::Bottom: return {pCell.row + 1, pCell.column};
    case PumpDirType::Left: return {pCell.row, pCell.column - 1};
    case PumpDirType::None: break;
    }
    return pCell;
}

} // namespace Rillway
