// The water walk: where the water runs from the source with every piece turned as it is now.
#pragma once

#include "board/PumpDirType.h"
#include "board/SearchBoard.h"

#include <optional>
#include <vector>

namespace Rillway {

struct WaterWalkResult {
    // The water arrived at the sink.
    bool m_reachedSink = false;
    // m_PlayerWinSetData: the source, each piece the water passed in order (a
    // piece passed twice is listed twice) and, when reached, the sink. A walk
    // that stops keeps what it passed, the last pipe included even when its
    // exit leads nowhere. Empty when the source has no opening.
    std::vector<BoardCell> m_route;
    // At least one pipe piece lay between the source and the sink. The win
    // steps and the water run only then; a sink right next to the source
    // still counts as a complete route.
    bool m_passedPipe = false;

    bool IsWin() const { return m_reachedSink && m_passedPipe; }
};

// From the source's opening, through each piece by the passage that holds the
// side the water enters (passage xor entry side is then the exit), until the
// sink, which takes water from any side, or until an empty, blank or off-board
// cell, the source again, or a piece with no passage for that side.
WaterWalkResult WaterWalk(const SearchBoard& pBoard, BoardCell pSource);

// The same from the first source in board order; no route when there is none.
WaterWalkResult WaterWalk(const SearchBoard& pBoard);

// The first source in board order, rows from the top.
std::optional<BoardCell> FindStartPump(const SearchBoard& pBoard);

} // namespace Rillway
