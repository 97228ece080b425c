// Speed of the route search on the hardest 8 x 6 boards we know, against the full enumeration.
//
// Every board gets RouteSearch/<name>, the search the game runs after each
// load, with counters: nodes (pieces it entered), full_us (the enumeration's
// median time, under the game's cap) and full_over_fast (the ratio); and
// RouteEnumeration/<name>, timed by the library, where the enumeration
// finishes under the cap. A board the enumeration cannot finish shows
// full_capped = 1 and no enumeration timing.
#include "board/RouteEnumeration.h"
#include "board/BoardPicture.h"
#include "board/RouteSearch.h"
#include "board/SearchBoard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Rillway;

// Pictures as in the tests: I straight, L elbow, X crossing, Z double elbow,
// S source with its state (or S> for the one opening right), E sink, . blank.
struct CorpusBoard {
    std::string name;
    std::string picture;
};

SearchBoard FromPicture(const std::string& pPicture) { return BoardFromPicture(pPicture, 8, 6); }

// Rows alternate right and left; every piece is needed, the route is 47 moves long.
std::string Serpentine(char pRowPiece, char pTurnPiece)
{
    std::string text;
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t column = 0; column < 6; ++column) {
            const bool rightward = row % 2 == 0;
            const bool turn = rightward ? column == 5 : column == 0;
            const bool firstTurnBack = !rightward && column == 5;
            const bool lastBack = rightward && column == 0 && row > 0;
            if (row == 0 && column == 0)
                text += "S>";
            else if (row == 7 && column == 0)
                text += "E";
            else
                text += (turn || firstTurnBack || lastBack) ? pTurnPiece : pRowPiece;
            text += ' ';
        }
        text += "\n";
    }
    return text;
}

std::string Filled(char pPiece, const char* pSource, int32_t pSourceRow, int32_t pSourceColumn)
{
    std::string text;
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t column = 0; column < 6; ++column) {
            if (row == 7 && column == 5)
                text += "E";
            else if (row == pSourceRow && column == pSourceColumn)
                text += pSource;
            else
                text += pPiece;
            text += ' ';
        }
        text += "\n";
    }
    return text;
}

std::string RandomMixture(uint32_t pSeed)
{
    std::mt19937 random(pSeed);
    std::string text;
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t column = 0; column < 6; ++column) {
            // Every cell draws the same three numbers, so the corners do not shift the others' draws.
            const char kind = "ILXZ"[random() % 4];
            const uint32_t state = random() % 4;
            const bool blank = random() % 20 == 0;
            if (row == 0 && column == 0)
                text += "S>";
            else if (row == 7 && column == 5)
                text += "E";
            else if (blank)
                text += '.';
            else
                text.append(1, kind).append(std::to_string(state));
            text += ' ';
        }
        text += "\n";
    }
    return text;
}

std::vector<CorpusBoard> Corpus()
{
    std::vector<CorpusBoard> corpus = {
        {"AllDoubleElbows", Filled('Z', "S>", 0, 0)},
        {"AllDoubleElbowsSourceInside", Filled('Z', "S>", 3, 2)},
        {"AllElbows", Filled('L', "S>", 0, 0)},
        {"AllElbowsSourceDown", Filled('L', "S2", 0, 0)},
        {"DoubleElbowsAndCrossings", R"(
            S> Z X Z X Z
            X  Z X Z X Z
            Z  X Z X Z X
            X  Z X Z X Z
            Z  X Z X Z X
            X  Z X Z X Z
            Z  X Z X Z X
            X  Z X Z X E)"},
        {"ElbowsAndCrossings", R"(
            S> L X L X L
            X  L X L X L
            L  X L X L X
            X  L X L X L
            L  X L X L X
            X  L X L X L
            L  X L X L X
            X  L X L X E)"},
        {"ElbowsAndDoubleElbows", R"(
            S> L Z L Z L
            Z  L Z L Z L
            L  Z L Z L Z
            Z  L Z L Z L
            L  Z L Z L Z
            Z  L Z L Z L
            L  Z L Z L Z
            Z  L Z L Z E)"},
        {"SerpentineStraights", Serpentine('I', 'L')},
        {"SerpentineCrossings", Serpentine('X', 'Z')},
        {"SerpentineCrossingsAndElbows", Serpentine('X', 'L')},
        // Found by mutating boards towards the most work for an earlier form of
        // this search, which deepened on the budget before one pass in the
        // enumeration's order.
        {"HardForDeepening", R"(
            S3 I0 Z1 L3 Z2 L0
            L0 Z3 Z0 X0 Z1 Z0
            Z1 X0 Z3 Z0 I0 I0
            X3 I1 Z3 Z2 I2 I2
            I3 Z2 Z1 I3 Z3 Z3
            Z0 Z2 X3 Z3 I3 L0
            Z3 Z2 Z1 Z0 L2 Z2
            L3 Z3 Z3 Z2 .  E0)"},
        {"HardForExhaustive1", R"(
            S3 Z2 Z1 X3 I0 L1
            L2 Z1 Z2 Z1 Z0 Z2
            Z0 Z0 Z2 Z3 Z1 Z2
            I0 X0 X2 X1 I2 I3
            Z2 Z1 Z1 L1 I0 Z3
            Z2 Z3 X1 Z2 Z1 L0
            Z1 X3 Z0 Z0 Z0 X2
            I1 Z2 Z0 Z1 L0 E0)"},
        {"HardForExhaustive2", R"(
            S3 X2 I2 X2 Z0 L2
            L2 Z0 L2 Z0 Z2 L2
            Z3 Z0 Z3 Z0 Z3 Z3
            X0 I1 Z1 Z3 Z1 I1
            Z2 X3 L3 I2 Z1 Z0
            L2 Z3 Z0 Z3 I0 Z1
            Z1 X3 Z1 Z0 X2 .
            L1 Z1 Z2 L3 L2 E0)"},
        {"HardForExhaustive3", R"(
            S3 Z1 Z3 Z1 Z0 L1
            Z1 Z1 Z3 Z1 Z2 Z0
            Z0 Z3 Z0 X2 X2 Z1
            Z1 X2 Z0 X1 X0 Z3
            Z3 Z2 X1 X3 X2 Z0
            Z0 Z2 X0 I1 Z1 I1
            Z3 I3 X1 X0 X0 L1
            L2 L2 L1 Z0 X3 E0)"},
        // No route at all, although the sink is in reach if a straight could be passed twice.
        {"NoRouteSealedSink", R"(
            S3 I2 Z1 X2 L1 Z3
            L3 L0 X0 L0 I2 L1
            Z1 Z1 Z0 L3 Z2 L2
            Z2 Z1 Z3 Z1 .  X0
            Z3 Z1 Z2 Z2 Z3 I0
            Z3 Z1 Z1 Z0 Z1 I0
            Z2 Z2 Z3 Z0 Z2 X1
            Z3 Z2 Z3 L0 .  E0)"},
        {"NoRouteSealedSink2", R"(
            S3 X1 Z2 Z2 Z3 L2
            .  I0 Z3 Z1 Z0 Z1
            L3 Z0 L3 Z2 Z0 Z3
            Z3 I3 X1 X0 Z3 L0
            Z0 Z3 Z2 Z0 X1 Z1
            Z3 X1 X3 Z2 Z1 L0
            Z1 X0 X2 Z1 Z2 I1
            L0 Z0 Z3 Z1 Z3 E0)"},
        // Found by RouteSearchHillClimb, climbing towards the slowest search. No
        // route, although there would be one if a piece or two could be passed
        // once more than they may.
        {"HillClimbedNoRoute1", R"(
            Z3 Z1 X0 Z3 Z1 L2
            Z3 Z2 I0 X1 Z0 L3
            L0 Z3 Z2 Z0 Z1 Z2
            Z1 Z0 Z1 Z3 Z1 S0
            Z3 Z0 Z2 I3 X1 E0
            L3 Z1 Z2 X1 Z0 X0
            Z1 Z2 X2 Z1 L0 I0
            Z3 Z3 Z2 Z1 L0 X1)"},
        {"HillClimbedNoRoute2", R"(
            Z1 Z2 Z2 Z0 Z3 Z1
            Z0 Z1 Z0 Z0 Z3 Z0
            Z1 Z2 Z1 Z3 Z1 L3
            Z0 X1 Z3 Z3 Z1 Z0
            Z1 L2 I3 X1 X2 S0
            Z3 Z0 Z2 Z2 I1 E0
            L3 Z1 Z1 Z1 L2 X2
            Z0 Z2 Z0 Z2 Z2 I3)"},
        {"HillClimbedNoRoute3", R"(
            L3 L3 Z1 Z0 Z1 Z1
            Z3 X0 X2 I1 Z3 Z2
            L0 X3 Z2 Z3 Z1 I3
            Z0 Z1 X1 Z2 Z1 Z2
            L0 Z1 X0 Z1 Z0 L2
            Z3 Z1 X1 Z3 Z0 Z0
            L1 Z0 X3 Z0 Z1 L0
            X1 E0 L2 Z0 Z2 S1)"},
        {"HillClimbedNoRoute4", R"(
            I3 I2 I1 E0 X1 X1
            Z0 I0 Z3 I1 L2 L0
            Z1 I0 I2 Z2 L2 X0
            S2 Z3 Z1 X2 I3 L1
            Z1 Z3 Z1 Z1 Z2 Z0
            L3 X2 Z2 Z2 Z0 Z0
            L1 Z2 X3 Z0 Z2 Z0
            Z0 L1 X3 Z1 Z2 L3)"},
        // No route either, the sink reached only up one of two straights:
        // the slowest the climb finds for this search.
        {"HillClimbedNoRoute5", R"(
            X1 X1 E0 Z3 X1 L0
            L2 Z2 I1 I2 Z0 Z0
            Z1 I2 X0 Z0 Z0 Z2
            X3 X3 L2 Z2 Z2 Z1
            Z2 I1 Z0 Z1 Z1 S1
            Z0 Z1 I2 Z1 Z1 Z2
            X2 L0 Z3 I2 Z3 L0
            Z3 L3 L2 L3 Z2 L3)"},
        {"HillClimbedNoRoute6", R"(
            I2 X2 E0 Z0 Z0 Z0
            X2 Z1 I3 I2 X1 Z3
            Z0 X1 X1 Z0 Z1 Z0
            X1 I3 Z3 Z0 Z2 Z1
            Z1 X0 Z1 Z0 Z1 S1
            Z3 Z1 I0 Z0 Z0 Z0
            Z3 X2 Z3 I3 Z0 Z0
            L0 L1 Z1 Z2 Z3 Z1)"},
        // With a route: the slowest the climb finds for this search.
        {"HillClimbedRoute1", R"(
            Z1 X0 L1 Z1 Z0 E0
            L3 L3 Z3 I3 L3 I1
            Z3 I0 Z0 X2 Z1 L0
            I3 Z1 L2 L1 I1 L2
            Z3 L3 X1 Z3 I1 Z2
            L0 I0 Z2 Z3 Z3 Z0
            L1 Z3 Z0 Z1 Z0 L3
            Z2 Z2 L3 S0 Z0 Z2)"},
        {"HillClimbedRoute2", R"(
            Z1 Z0 Z2 X1 I3 E0
            L1 L1 I1 Z3 S2 Z1
            Z0 I2 Z2 Z1 Z2 Z0
            L0 Z0 Z1 I3 X3 X3
            L2 Z3 Z0 Z0 Z2 Z2
            X2 L1 Z2 Z0 Z1 L3
            L1 X3 Z1 Z0 Z2 Z1
            L1 Z1 Z3 Z0 L0 L2)"},
        {"HillClimbedRoute3", R"(
            Z3 Z3 X3 I3 Z1 L0
            Z3 I3 E0 L1 Z0 Z2
            Z3 Z0 I2 I3 Z1 Z2
            I1 X1 Z1 X3 I2 Z2
            Z0 Z0 Z2 Z3 Z2 L0
            L2 X1 X2 Z2 Z0 Z0
            Z3 X0 X1 Z2 Z1 Z1
            Z3 Z0 Z1 L0 Z1 S0)"},
        {"HillClimbedRoute4", R"(
            L2 L1 Z2 X2 Z0 X0
            Z2 L1 X3 S3 Z0 E0
            Z0 X3 Z3 Z3 X1 Z1
            Z3 Z2 Z2 Z1 I1 L1
            X0 L1 X3 Z0 Z3 L0
            L1 L1 I0 L1 Z0 Z0
            Z1 L1 I3 Z0 I2 L1
            Z3 X0 Z3 Z3 Z0 Z0)"},
    };
    // The first seeded mixtures that have a route.
    RouteSearch search;
    for (uint32_t seed = 1, kept = 0; kept < 4; ++seed) {
        const std::string picture = RandomMixture(seed);
        if (search.Run(FromPicture(picture)).m_found) {
            corpus.push_back({"RandomMixture" + std::to_string(seed), picture});
            ++kept;
        }
    }
    return corpus;
}

double MedianMicroseconds(std::vector<double> pTimes)
{
    std::sort(pTimes.begin(), pTimes.end());
    return pTimes[pTimes.size() / 2];
}

// The enumeration's median time on a board, or none when the cap stops it.
std::optional<double> EnumerationMicroseconds(const SearchBoard& pBoard)
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const RouteEnumeration enumeration(pBoard, EnumerationCap::ForGame());
        benchmark::DoNotOptimize(enumeration.ChosenRoute());
        const auto end = std::chrono::steady_clock::now();
        if (enumeration.IsCapped())
            return std::nullopt;
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (times.back() > 200'000)
            break;
    }
    return MedianMicroseconds(times);
}

// Per board name, measured once however many repetitions ask for it.
std::optional<double> CachedEnumerationMicroseconds(const std::string& pName, const SearchBoard& pBoard)
{
    static std::map<std::string, std::optional<double>> cache;
    auto it = cache.find(pName);
    if (it == cache.end())
        it = cache.emplace(pName, EnumerationMicroseconds(pBoard)).first;
    return it->second;
}

void BenchRouteSearch(benchmark::State& pState, const std::string& pName, const SearchBoard& pBoard)
{
    RouteSearch search;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : pState)
        benchmark::DoNotOptimize(search.Run(pBoard));
    const auto end = std::chrono::steady_clock::now();
    const double fastMicroseconds = std::chrono::duration<double, std::micro>(end - start).count()
        / static_cast<double>(std::max<benchmark::IterationCount>(pState.iterations(), 1));
    pState.counters["nodes"] = static_cast<double>(search.LastNodeCount());
    pState.counters["found"] = search.Run(pBoard).m_found ? 1 : 0;
    if (const std::optional<double> full = CachedEnumerationMicroseconds(pName, pBoard)) {
        pState.counters["full_us"] = *full;
        pState.counters["full_over_fast"] = *full / fastMicroseconds;
    } else {
        pState.counters["full_capped"] = 1;
    }
}

void BenchRouteEnumeration(benchmark::State& pState, const std::string& pName, const SearchBoard& pBoard)
{
    if (!CachedEnumerationMicroseconds(pName, pBoard)) {
        pState.SkipWithError("capped: the enumeration does not finish on this board");
        return;
    }
    for (auto _ : pState) {
        const RouteEnumeration enumeration(pBoard, EnumerationCap::ForGame());
        benchmark::DoNotOptimize(enumeration.ChosenRoute());
    }
}

const bool kRegistered = [] {
    const std::vector<CorpusBoard> corpus = Corpus();
    for (const CorpusBoard& board : corpus) {
        benchmark::RegisterBenchmark(("RouteSearch/" + board.name).c_str(),
            [name = board.name, searchBoard = FromPicture(board.picture)](benchmark::State& pState) {
                BenchRouteSearch(pState, name, searchBoard);
            })
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    for (const CorpusBoard& board : corpus) {
        benchmark::RegisterBenchmark(("RouteEnumeration/" + board.name).c_str(),
            [name = board.name, searchBoard = FromPicture(board.picture)](benchmark::State& pState) {
                BenchRouteEnumeration(pState, name, searchBoard);
            })
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
