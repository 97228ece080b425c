// The water walk, as a tap on the source runs it.
#include "board/WaterWalk.h"

#include "board/PumpPassages.h"

namespace Rillway {

std::optional<BoardCell> FindStartPump(const SearchBoard& pBoard)
{
    for (int32_t row = 0; row < pBoard.Rows(); ++row) {
        for (int32_t column = 0; column < pBoard.Columns(); ++column) {
            const std::optional<SearchCell> cell = pBoard.At({row, column});
            if (cell && cell->m_type == PumpType::StartPump)
                return BoardCell{row, column};
        }
    }
    return std::nullopt;
}

WaterWalkResult WaterWalk(int32_t pRows, int32_t pColumns, BoardCell pSource, const WalkPieceAt& pPieceAt)
{
    WaterWalkResult result;
    const std::optional<WalkPiece> source = pPieceAt(pSource);
    if (!source || source->m_type != PumpType::StartPump)
        return result;
    // The opening must be exactly one side, since it becomes the direction of the first step;
    // otherwise the route stays empty, without even the source.
    if (source->m_passages.empty() || !IsSingleSide(source->m_passages.front()))
        return result;
    result.m_route.push_back(pSource);

    BoardCell at = pSource;
    PumpDirType exit = static_cast<PumpDirType>(source->m_passages.front());
    // With the kind table every passage joins two sides and the source is never
    // entered again, so the water cannot loop; the bound guards the game
    // against passages that someday break that.
    const size_t cells = static_cast<size_t>(pRows > 0 ? pRows : 0) * static_cast<size_t>(pColumns > 0 ? pColumns : 0);
    // On an 8 x 6 sheet this is 2 * 48 + 2 = 98 steps; running out of them returns the route so
    // far with m_reachedSink still false.
    const size_t maxSteps = 2 * cells + 2;
    for (size_t step = 0; step < maxSteps; ++step) {
        at = NeighbourThrough(at, exit);
        const PumpDirType entry = OppositeSide(exit);
        const std::optional<WalkPiece> piece = pPieceAt(at);
        // Returning before the push keeps this cell out of the route, which then ends at the last
        // piece the water passed.
        if (!piece || piece->m_type == PumpType::StartPump)
            return result;
        if (piece->m_type == PumpType::EndPump) {
            result.m_route.push_back(at);
            result.m_reachedSink = true;
            // Source and sink alone make two entries, so a third means a pipe lay between them.
            result.m_passedPipe = result.m_route.size() > 2;
            return result;
        }
        std::optional<PumpDirType> next;
        for (const int32_t passage : piece->m_passages) {
            // Sides are bits: xor takes the entry out of a passage that holds it and leaves the
            // one exit bit, while a passage joining two other sides ends up with three bits and
            // fails the test.
            const int32_t other = passage ^ SideBits(entry);
            if (IsSingleSide(other)) {
                next = static_cast<PumpDirType>(other);
                break;
            }
        }
        if (!next)
            return result;
        result.m_route.push_back(at);
        exit = *next;
    }
    return result;
}

WaterWalkResult WaterWalk(const SearchBoard& pBoard, BoardCell pSource)
{
    // Holding pBoard by reference is enough, because the walk makes its last call to the lambda
    // before it returns.
    return WaterWalk(pBoard.Rows(), pBoard.Columns(), pSource, [&pBoard](BoardCell pCell) -> std::optional<WalkPiece> {
        const std::optional<SearchCell> cell = pBoard.At(pCell);
        if (!cell)
            return std::nullopt;
        return WalkPiece{cell->m_type, PumpPassages(cell->m_type, cell->m_currRotateState)};
    });
}

WaterWalkResult WaterWalk(const SearchBoard& pBoard)
{
    const std::optional<BoardCell> source = FindStartPump(pBoard);
    return source ? WaterWalk(pBoard, *source) : WaterWalkResult{};
}

} // namespace Rillway
