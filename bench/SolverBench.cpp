// Candidates per second of the solver's loop on one core, and its fast search against the full enumeration.
//
// Loop: one candidate as the solver panel checks it, in the headless frame
// loop with one simulated second a frame: the generator's draws, the pieces
// made from templates on the solver's board, the search and the class. The
// classes are kept full, so nothing is exported and the figure is the loop's
// own work (an export adds a file rewrite for about one candidate in four).
// This was `rillway-gen run` before it had SolverRun.
// Run: SolverRun as `rillway-gen run` drives it, the first 2,000 candidates
// of a fresh folder on disk and the write of their levels, per candidate.
// CandidateWork: the generator and the search alone. Search and
// Enumeration: the two searches alone on the same generated boards, with the
// pieces they enter; items per second are boards per second.
#include "board/SearchBoard.h"
#include "generation/AutoRunManager.h"
#include "generation/DataSelfGenerate.h"
#include "board/RouteEnumeration.h"
#include "generation/SolverRouteSearch.h"
#include "generation/SolverCellCode.h"
#include "generation/SolverRun.h"
#include "platform/DiskFileText.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using namespace Rillway;

std::vector<SearchBoard> GeneratedBoards(int pCount)
{
    HeadlessServices services;
    Scene scene;
    services.random.Seed(2024);
    std::vector<SearchBoard> boards;
    for (int i = 0; i < pCount; ++i) {
        DataSelfGenerate::Instance()->GenNewLevel();
        boards.push_back(SolverCellCode::BoardOf(DataSelfGenerate::result));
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
    GameContext game;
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

void BM_Run(benchmark::State& pState)
{
    constexpr int64_t kCandidates = 2000;
    HeadlessServices services;
    Scene scene;
    DiskFileText disk;
    std::string folder = std::filesystem::temp_directory_path().string() + "/solver-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        pState.SkipWithError("no temporary folder");
        return;
    }
    uint64_t seed = 1;
    int64_t levels = 0;
    for (auto _ : pState) {
        pState.PauseTiming();
        for (int levelClass = 1; levelClass <= 5; ++levelClass)
            disk.WriteAllText(DailyExportFile::PathOf(folder, levelClass),
                              DailyExportFile::WrittenText(DailyExportFile::InitialContent(levelClass)));
        services.random.Seed(seed++);
        pState.ResumeTiming();
        SolverRun run(disk, folder);
        while (run.CandidateCount() < kCandidates)
            run.CheckNextCandidate();
        run.WriteExports();
        for (int levelClass = 1; levelClass <= 5; ++levelClass)
            levels += run.Exports().Written(levelClass);
    }
    std::filesystem::remove_all(folder);
    pState.SetItemsProcessed(pState.iterations() * kCandidates);
    pState.counters["candidates_per_s"] =
        benchmark::Counter(static_cast<double>(pState.iterations() * kCandidates), benchmark::Counter::kIsRate);
    pState.counters["levels"] = static_cast<double>(levels) / static_cast<double>(pState.iterations());
}
BENCHMARK(BM_Run)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        const TargetRoute route = search.Run(SolverCellCode::BoardOf(DataSelfGenerate::result));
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
