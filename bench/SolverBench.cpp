// Candidates per second of the solver's loop on one core, and its fast search against the full enumeration.
//
// Loop: one candidate as `rillway-gen run` checks it, in the headless frame
// loop with one simulated second a frame: the generator's draws, the pieces
// made from templates on the solver's board, the search and the class. The
// classes are kept full, so nothing is exported and the figure is the loop's
// own work (an export adds a file rewrite for about one candidate in four).
// CandidateWork: the same without pieces or frame loop. Search and
// Enumeration: the two searches alone on the same generated boards, with the
// pieces they enter; items per second are boards per second.
#include "board/SearchBoard.h"
#include "generation/AutoRunManager.h"
#include "generation/DataSelfGenerate.h"
#include "board/RouteEnumeration.h"
#include "generation/SolverRouteSearch.h"
#include "platform/FrameLoop.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace {

using namespace Rillway;

// "K,F,R,X" as the solver loads it: kind K in state R - 1.
SearchBoard BoardOf(const DataSelfGenerate::Table& pTable)
{
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int32_t row = 0; row < DataSelfGenerate::kRows; ++row) {
        for (int32_t column = 0; column < DataSelfGenerate::kColumns; ++column) {
            const std::string_view code = pTable[static_cast<size_t>(row)][static_cast<size_t>(column)];
            int kind = 0;
            int rotation = 0;
            std::from_chars(code.data(), code.data() + code.size(), kind);
            const size_t third = code.find(',', code.find(',') + 1) + 1;
            std::from_chars(code.data() + third, code.data() + code.size(), rotation);
            board.Set({row, column}, SearchCell{static_cast<PumpType>(kind), rotation - 1});
        }
    }
    return board;
}

std::vector<SearchBoard> GeneratedBoards(int pCount)
{
    HeadlessServices services;
    Scene scene;
    services.random.Seed(2024);
    std::vector<SearchBoard> boards;
    for (int i = 0; i < pCount; ++i) {
        DataSelfGenerate::Instance()->GenNewLevel();
        boards.push_back(BoardOf(DataSelfGenerate::result));
    }
    return boards;
}

const std::vector<SearchBoard>& Pool()
{
    static const std::vector<SearchBoard> boards = GeneratedBoards(4000);
    return boards;
}

void BM_Loop(benchmark::State& pState)
{
    HeadlessServices services;
    services.random.Seed(1);
    Scene scene;
    FrameLoop loop(scene);
    AutoRunManager* manager = AutoRunManager::CreatePanel(scene)->GetComponent<AutoRunManager>();
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        manager->m_levelDic[levelClass] = AutoRunManager::kLevelsPerClass;
    manager->Init();
    for (auto _ : pState)
        loop.Step(1.0f);
    pState.SetItemsProcessed(manager->CandidateCount());
    pState.counters["candidates_per_s"] =
        benchmark::Counter(static_cast<double>(manager->CandidateCount()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Loop)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CandidateWork(benchmark::State& pState)
{
    HeadlessServices services;
    services.random.Seed(1);
    Scene scene;
    DataSelfGenerate* generator = DataSelfGenerate::Instance();
    SolverRouteSearch search;
    int64_t exportable = 0;
    for (auto _ : pState) {
        generator->GenNewLevel();
        const TargetRoute route = search.Run(BoardOf(DataSelfGenerate::result));
        exportable += route.m_found && AutoRunManager::ClassOfRoute(route.m_winPumpsCount) != -1;
    }
    pState.SetItemsProcessed(pState.iterations());
    pState.counters["exportable"] = static_cast<double>(exportable) / static_cast<double>(pState.iterations());
}
BENCHMARK(BM_CandidateWork)->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State& pState)
{
    const std::vector<SearchBoard>& boards = Pool();
    SolverRouteSearch search;
    size_t next = 0;
    int64_t nodes = 0;
    for (auto _ : pState) {
        benchmark::DoNotOptimize(search.Run(boards[next]));
        nodes += search.LastNodeCount();
        next = (next + 1) % boards.size();
    }
    pState.SetItemsProcessed(pState.iterations());
    pState.counters["pieces_entered"] = static_cast<double>(nodes) / static_cast<double>(pState.iterations());
}
BENCHMARK(BM_Search)->Unit(benchmark::kMicrosecond);

void BM_Enumeration(benchmark::State& pState)
{
    const std::vector<SearchBoard>& boards = Pool();
    size_t next = 0;
    int64_t steps = 0;
    for (auto _ : pState) {
        const RouteEnumeration enumeration(boards[next], {}, DoubleElbowRule::Solver);
        benchmark::DoNotOptimize(enumeration.ChosenRoute());
        steps += enumeration.StepCount();
        next = (next + 1) % boards.size();
    }
    pState.SetItemsProcessed(pState.iterations());
    pState.counters["pieces_entered"] = static_cast<double>(steps) / static_cast<double>(pState.iterations());
}
BENCHMARK(BM_Enumeration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
