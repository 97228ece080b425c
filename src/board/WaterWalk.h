// The water walk: where the water runs from the source with every piece turned as it is now.
#pragma once

#include "board/PumpDirType.h"
#include "board/SearchBoard.h"

#include <functional>
#include <optional>
#include <span>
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

// What the walk needs of a piece: its kind and the passages it offers now.
struct WalkPiece {
    PumpType m_type = PumpType::None;
    std::span<const int32_t> m_passages;
};

// The piece at a cell, or none for an empty, blank or off-board cell. The
// passages it names must outlive the walk.
using WalkPieceAt = std::function<std::optional<WalkPiece>(BoardCell)>;

// From the source's opening, through each piece by the passage that holds the
// side the water enters (passage xor entry side is then the exit), until the
// sink, which takes water from any side, or until an empty, blank or off-board
// cell, the source again, or a piece with no passage for that side. The board's
// size only bounds the walk: passages that could send the water round in a
// circle stop it after every cell has been passed twice.
WaterWalkResult WaterWalk(int32_t pRows, int32_t pColumns, BoardCell pSource, const WalkPieceAt& pPieceAt);

// The same on a plain board, with the kind table's passages of each piece's state.
WaterWalkResult WaterWalk(const SearchBoard& pBoard, BoardCell pSource);

// The same from the first source in board order; no route when there is none.
WaterWalkResult WaterWalk(const SearchBoard& pBoard);

// The first source in board order, rows from the top.
std::optional<BoardCell> FindStartPump(const SearchBoard& pBoard);

} // namespace Rillway
