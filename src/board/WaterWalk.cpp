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

WaterWalkResult WaterWalk(const SearchBoard& pBoard, BoardCell pSource)
{
    WaterWalkResult result;
    const std::optional<SearchCell> source = pBoard.At(pSource);
    if (!source || source->m_type != PumpType::StartPump)
        return result;
    const std::span<const int32_t> opening = PumpPassages(source->m_type, source->m_currRotateState);
    if (opening.empty() || !IsSingleSide(opening.front()))
        return result;
    result.m_route.push_back(pSource);

    BoardCell at = pSource;
    PumpDirType exit = static_cast<PumpDirType>(opening.front());
    // Every passage joins two sides and the source is never entered again, so
    // the water cannot loop; the bound only guards against a kind table that
    // someday breaks that.
    const size_t maxSteps = 2 * static_cast<size_t>(pBoard.Rows()) * static_cast<size_t>(pBoard.Columns()) + 2;
    for (size_t step = 0; step < maxSteps; ++step) {
        at = NeighbourThrough(at, exit);
        const PumpDirType entry = OppositeSide(exit);
        const std::optional<SearchCell> piece = pBoard.At(at);
        if (!piece || piece->m_type == PumpType::StartPump)
            return result;
        if (piece->m_type == PumpType::EndPump) {
            result.m_route.push_back(at);
            result.m_reachedSink = true;
            result.m_passedPipe = result.m_route.size() > 2;
            return result;
        }
        std::optional<PumpDirType> next;
        for (const int32_t passage : PumpPassages(piece->m_type, piece->m_currRotateState)) {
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

WaterWalkResult WaterWalk(const SearchBoard& pBoard)
{
    const std::optional<BoardCell> source = FindStartPump(pBoard);
    return source ? WaterWalk(pBoard, *source) : WaterWalkResult{};
}

} // namespace Rillway
