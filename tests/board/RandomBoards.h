// Seeded random boards for checking a fast search against its enumeration, and the
// routes found on them: in words, and whether one takes a double elbow both ways.
#pragma once

#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace Rillway::Test {

// How often each kind is drawn, out of the sum of the weights.
struct Mixture {
    const char* name;
    int blank, straight, elbow, crossing, doubleElbow;
};

// The raw generator, not a distribution, so the boards are the same with every standard library.
inline int32_t Below(std::mt19937& pRandom, int32_t pLimit)
{
    return static_cast<int32_t>(pRandom() % static_cast<uint32_t>(pLimit));
}

// One of the mixture's kinds in a random state, or a blank cell.
inline std::optional<SearchCell> RandomPiece(std::mt19937& pRandom, const Mixture& pMixture)
{
    const int total = pMixture.blank + pMixture.straight + pMixture.elbow + pMixture.crossing + pMixture.doubleElbow;
    int pick = Below(pRandom, total);
    if ((pick -= pMixture.blank) < 0)
        return std::nullopt;
    PumpType type = PumpType::DoubleCurve;
    if ((pick -= pMixture.straight) < 0)
        type = PumpType::SingleLine;
    else if ((pick -= pMixture.elbow) < 0)
        type = PumpType::SingleCurve;
    else if ((pick -= pMixture.crossing) < 0)
        type = PumpType::DoubleLine;
    return SearchCell{type, Below(pRandom, 4)};
}

// A board of the mixture's kinds in random states, with one source and one sink.
inline SearchBoard RandomBoard(std::mt19937& pRandom, int32_t pRows, int32_t pColumns, const Mixture& pMixture)
{
    SearchBoard board(pRows, pColumns);
    for (int32_t row = 0; row < pRows; ++row) {
        for (int32_t column = 0; column < pColumns; ++column)
            board.Set({row, column}, RandomPiece(pRandom, pMixture));
    }
    const BoardCell source{Below(pRandom, pRows), Below(pRandom, pColumns)};
    BoardCell sink{Below(pRandom, pRows), Below(pRandom, pColumns)};
    if (sink == source)
        sink = {pRows - 1 - source.row, pColumns - 1 - source.column};
    board.Set(source, SearchCell{PumpType::StartPump, Below(pRandom, 4)});
    if (sink != source)
        board.Set(sink, SearchCell{PumpType::EndPump, Below(pRandom, 4)});
    return board;
}

// The board with one cell changed: a piece redrawn from the mixture, the
// source turned to open another way, or the source or the sink moved to
// another cell, trading places with what was there.
inline SearchBoard MutatedBoard(std::mt19937& pRandom, const SearchBoard& pBoard, const Mixture& pMixture)
{
    SearchBoard board = pBoard;
    const BoardCell cell{Below(pRandom, board.Rows()), Below(pRandom, board.Columns())};
    const std::optional<SearchCell> piece = board.At(cell);
    const bool end = piece && (piece->m_type == PumpType::StartPump || piece->m_type == PumpType::EndPump);
    if (!end) {
        board.Set(cell, RandomPiece(pRandom, pMixture));
    } else if (piece->m_type == PumpType::StartPump && Below(pRandom, 2) == 0) {
        board.Set(cell, SearchCell{PumpType::StartPump, Below(pRandom, 4)});
    } else {
        const BoardCell to{Below(pRandom, board.Rows()), Below(pRandom, board.Columns())};
        board.Set(cell, board.At(to));
        board.Set(to, piece);
    }
    return board;
}

// A route in one line, for failure messages.
inline std::string Describe(const TargetRoute& pRoute)
{
    if (!pRoute.m_found)
        return "no route";
    std::string text;
    for (const BoardCell cell : pRoute.m_route)
        text.append("(").append(std::to_string(cell.row)).append(",").append(std::to_string(cell.column)).append(")");
    return text + " S=" + std::to_string(pRoute.m_standareClicks) + " N=" + std::to_string(pRoute.m_winPumpsCount);
}

// True when some double elbow on the route is crossed once in each state.
inline bool CrossesADoubleElbowInBothStates(const SearchBoard& pBoard, const TargetRoute& pRoute)
{
    for (size_t a = 0; a < pRoute.m_route.size(); ++a)
        for (size_t b = a + 1; b < pRoute.m_route.size(); ++b)
            if (pRoute.m_route[a] == pRoute.m_route[b] && pBoard.At(pRoute.m_route[a])->m_type == PumpType::DoubleCurve &&
                pRoute.m_winRotateStates[a] != pRoute.m_winRotateStates[b])
                return true;
    return false;
}

} // namespace Rillway::Test
