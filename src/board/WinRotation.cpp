// CompareWinPipe's table and the standard-taps share of one route piece.
#include "board/WinRotation.h"

#include "board/TapRule.h"

#include <algorithm>
#include <limits>

namespace Rillway {

namespace {

// Where a neighbour lies, compared on one axis only, as the table compares.
enum class Toward { Less, Same, More };

Toward Compare(int32_t pOther, int32_t pMine)
{
    if (pOther < pMine)
        return Toward::Less;
    if (pOther > pMine)
        return Toward::More;
    return Toward::Same;
}

// Rows of the elbow and double-elbow tables: prev above, below, left, right,
// each with the state for the two directions of the next piece.
struct TurnStates {
    int32_t aboveRight, aboveLeft;
    int32_t belowRight, belowLeft;
    int32_t leftBelow, leftAbove;
    int32_t rightBelow, rightAbove;
};

constexpr TurnStates kElbowStates{0, 3, 1, 2, 2, 3, 1, 0};
constexpr TurnStates kDoubleElbowStates{0, 1, 1, 0, 0, 1, 1, 0};

std::optional<int32_t> TurnState(const TurnStates& pStates, BoardCell pFore, BoardCell pAt, BoardCell pNext)
{
    const Toward foreRow = Compare(pFore.row, pAt.row);
    if (foreRow != Toward::Same) {
        const Toward nextColumn = Compare(pNext.column, pAt.column);
        if (nextColumn == Toward::Same)
            return std::nullopt;
        const bool right = nextColumn == Toward::More;
        if (foreRow == Toward::Less)
            return right ? pStates.aboveRight : pStates.aboveLeft;
        return right ? pStates.belowRight : pStates.belowLeft;
    }
    const Toward foreColumn = Compare(pFore.column, pAt.column);
    if (foreColumn == Toward::Same)
        return std::nullopt;
    const Toward nextRow = Compare(pNext.row, pAt.row);
    if (nextRow == Toward::Same)
        return std::nullopt;
    const bool below = nextRow == Toward::More;
    if (foreColumn == Toward::Less)
        return below ? pStates.leftBelow : pStates.leftAbove;
    return below ? pStates.rightBelow : pStates.rightAbove;
}

// A pipe's share of S: the taps the tap rule needs.
int64_t PipeShare(PumpType pType, int32_t pCurrRotateState, int32_t pWinRotateState)
{
    if (const std::optional<int32_t> taps = TapsToReach(pType, pCurrRotateState, pWinRotateState))
        return *taps;
    // No tap gets there: an elbow stored outside 0 to 3 never turns (and no
    // table gives a winning state outside a kind's round). Such a piece keeps
    // the count it always had, the distance between the two numbers, round
    // from below for the elbow; in 64 bits, since any 32-bit state loads.
    const int64_t current = pCurrRotateState;
    const int64_t win = pWinRotateState;
    if (pType == PumpType::SingleCurve && win < current)
        return 4 - ((current - win) % 4);
    return current > win ? current - win : win - current;
}

} // namespace

std::optional<int32_t> WinRotateStateFor(BoardCell pFore, PumpType pType, BoardCell pAt, BoardCell pNext)
{
    switch (pType) {
    case PumpType::SingleLine:
    case PumpType::DoubleLine:
        // The crossing gets a state by the water's direction although both let it pass.
        if (pFore.row != pAt.row)
            return 1;
        if (pFore.column != pAt.column)
            return 0;
        return std::nullopt;
    case PumpType::SingleCurve:
        return TurnState(kElbowStates, pFore, pAt, pNext);
    case PumpType::DoubleCurve:
        return TurnState(kDoubleElbowStates, pFore, pAt, pNext);
    case PumpType::StartPump:
    case PumpType::EndPump:
    case PumpType::None:
        break;
    }
    return std::nullopt;
}

int64_t GetStandareClicksShare(PumpType pType, int32_t pCurrRotateState, int32_t pWinRotateState)
{
    switch (pType) {
    case PumpType::SingleLine:
    case PumpType::SingleCurve:
    case PumpType::DoubleLine:
    case PumpType::DoubleCurve:
        return PipeShare(pType, pCurrRotateState, pWinRotateState);
    case PumpType::StartPump:
    case PumpType::EndPump:
    case PumpType::None:
        break;
    }
    return 0;
}

int32_t AddStandareClicks(int32_t pStandareClicks, int64_t pShare)
{
    return static_cast<int32_t>(std::min<int64_t>(pStandareClicks + pShare, std::numeric_limits<int32_t>::max()));
}

bool TargetRoute::IsChose(BoardCell pCell) const
{
    if (pCell.row < 0 || pCell.row >= m_rows || pCell.column < 0 || pCell.column >= m_columns)
        return false;
    const size_t index = static_cast<size_t>(pCell.row) * static_cast<size_t>(m_columns) + static_cast<size_t>(pCell.column);
    return index < m_isChose.size() && m_isChose[index];
}

std::optional<int32_t> TargetRoute::CellWinRotateState(BoardCell pCell) const
{
    if (pCell.row < 0 || pCell.row >= m_rows || pCell.column < 0 || pCell.column >= m_columns)
        return std::nullopt;
    const size_t index = static_cast<size_t>(pCell.row) * static_cast<size_t>(m_columns) + static_cast<size_t>(pCell.column);
    return index < m_cellWinRotateStates.size() ? m_cellWinRotateStates[index] : std::nullopt;
}

void RateTargetRoute(const SearchBoard& pBoard, TargetRoute& pRoute)
{
    const size_t length = pRoute.m_route.size();
    pRoute.m_rows = pBoard.Rows();
    pRoute.m_columns = pBoard.Columns();
    pRoute.m_winRotateStates.assign(length, std::nullopt);
    pRoute.m_cellWinRotateStates.assign(static_cast<size_t>(pBoard.Rows()) * static_cast<size_t>(pBoard.Columns()), std::nullopt);
    pRoute.m_standareClicks = 0;
    pRoute.m_winPumpsCount = length >= 2 ? static_cast<int32_t>(length) - 2 : 0;
    for (size_t i = 1; i + 1 < length; ++i) {
        const BoardCell at = pRoute.m_route[i];
        const std::optional<SearchCell> piece = pBoard.At(at);
        if (!piece)
            continue;
        const std::optional<int32_t> state = WinRotateStateFor(pRoute.m_route[i - 1], piece->m_type, at, pRoute.m_route[i + 1]);
        std::optional<int32_t>& cellState = pRoute.m_cellWinRotateStates[pBoard.IndexOf(at)];
        if (state) {
            pRoute.m_winRotateStates[i] = state;
            cellState = state;
        }
        // A state the table left alone is the one an earlier crossing wrote; a
        // piece the route never wrote keeps a state this search does not know,
        // which cannot happen on a route the search builds (every entry turns
        // or runs straight as its kind demands).
        if (cellState)
            pRoute.m_standareClicks = AddStandareClicks(
                pRoute.m_standareClicks, GetStandareClicksShare(piece->m_type, piece->m_currRotateState, *cellState));
    }
}

} // namespace Rillway
