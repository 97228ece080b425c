// Winning rotation states and standard taps of a target route (CompareWinPipe, GetStandareClicks).
#pragma once

#include "board/PumpDirType.h"
#include "board/PumpType.h"
#include "board/SearchBoard.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Rillway {

// CompareWinPipe's table: the state of a piece of kind pType at pAt whose
// passage joins the side facing pFore to the side facing pNext. None where the
// table leaves the state as it was: the source, the sink, a blank kind, or
// neighbours that the table cannot tell apart (equal rows or columns where it
// compares them). ComparePipe uses the same table on m_currRotateState.
std::optional<int32_t> WinRotateStateFor(BoardCell pFore, PumpType pType, BoardCell pAt, BoardCell pNext);

// The same, with the "left as it was" cases answered by pState.
inline int32_t CompareWinState(BoardCell pFore, PumpType pType, BoardCell pAt, BoardCell pNext, int32_t pState)
{
    return WinRotateStateFor(pFore, pType, pAt, pNext).value_or(pState);
}

// GetStandareClicks: the taps one route entry adds to S, the taps the tap rule
// needs to turn the piece from pCurrRotateState to pWinRotateState. 0 for the
// source, the sink and None.
int64_t GetStandareClicksShare(PumpType pType, int32_t pCurrRotateState, int32_t pWinRotateState);

// S with one more share (S and shares are never negative). S is a 32-bit
// counter, and shares of absurd stored states could add up past it, so it
// stops at the largest value: such a level's stars are then always three.
int32_t AddStandareClicks(int32_t pStandareClicks, int64_t pShare);

// The target route as the game copies it onto its pieces. When m_found is
// false every list is empty and the game leaves its pieces, its route and its
// counters as they were.
struct TargetRoute {
    bool m_found = false;
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    // From the source to the sink; a piece crossed twice is listed twice.
    std::vector<BoardCell> m_route;
    // Per route entry, what CompareWinPipe wrote there: none at the source and
    // the sink, which it never changes.
    std::vector<std::optional<int32_t>> m_winRotateStates;
    // Per cell, row-major: m_winRotateState after the route is built (the later
    // write stands on a piece crossed twice); none where the route does not
    // write it, so the piece keeps what it had.
    std::vector<std::optional<int32_t>> m_cellWinRotateStates;
    // Per cell, row-major: m_isChose. False for blank cells, which hold no piece.
    std::vector<bool> m_isChose;
    // S, m_standareClicks.
    int32_t m_standareClicks = 0;
    // N, m_winPumpsCount: route entries between the source and the sink.
    int32_t m_winPumpsCount = 0;

    bool IsChose(BoardCell pCell) const;
    std::optional<int32_t> CellWinRotateState(BoardCell pCell) const;
    bool operator==(const TargetRoute&) const = default;
};

// Steps 5 and 6 of FindPathPipes on an ordered route already in pRoute.m_route:
// N, then CompareWinPipe and GetStandareClicks entry by entry, so that a piece
// crossed twice adds its share for each crossing with the state of that crossing.
void RateTargetRoute(const SearchBoard& pBoard, TargetRoute& pRoute);

} // namespace Rillway
