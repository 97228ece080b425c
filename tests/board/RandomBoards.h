// Seeded random boards for checking a fast search against its enumeration, and routes in words.
#pragma once

#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <cstdint>
#include <random>
#include <string>

namespace Rillway::Test {

// How often each kind is drawn, out of the sum of the weights.
struct Mixture {
    const char* name;
    int blank, straight, elbow, crossing, doubleElbow;
};

// A board of the mixture's kinds in random states, with one source and one sink.
inline SearchBoard RandomBoard(std::mt19937& pRandom, int32_t pRows, int32_t pColumns, const Mixture& pMixture)
{
    const int total = pMixture.blank + pMixture.straight + pMixture.elbow + pMixture.crossing + pMixture.doubleElbow;
    // The raw generator, not a distribution, so the boards are the same with every standard library.
    const auto below = [&pRandom](uint32_t pLimit) { return static_cast<int32_t>(pRandom() % pLimit); };
    SearchBoard board(pRows, pColumns);
    for (int32_t row = 0; row < pRows; ++row) {
        for (int32_t column = 0; column < pColumns; ++column) {
            int pick = below(static_cast<uint32_t>(total));
            if ((pick -= pMixture.blank) < 0)
                continue;
            PumpType type = PumpType::DoubleCurve;
            if ((pick -= pMixture.straight) < 0)
                type = PumpType::SingleLine;
            else if ((pick -= pMixture.elbow) < 0)
                type = PumpType::SingleCurve;
            else if ((pick -= pMixture.crossing) < 0)
                type = PumpType::DoubleLine;
            board.Set({row, column}, SearchCell{type, below(4)});
        }
    }
    const BoardCell source{below(static_cast<uint32_t>(pRows)), below(static_cast<uint32_t>(pColumns))};
    BoardCell sink{below(static_cast<uint32_t>(pRows)), below(static_cast<uint32_t>(pColumns))};
    if (sink == source)
        sink = {pRows - 1 - source.row, pColumns - 1 - source.column};
    board.Set(source, SearchCell{PumpType::StartPump, below(4)});
    if (sink != source)
        board.Set(sink, SearchCell{PumpType::EndPump, below(4)});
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

} // namespace Rillway::Test
