// The cost of the frame step in the whole game, and of level loads as a script plays them.
//
// FrameWithWater: one frame of the full scene with an 8 × 6 level on the board
// and the water running along its route. When the water reaches the sink the
// game is built afresh, outside the timing, and the next run of the water starts.
// With the argument 1 the keyboard's focus is on the source, whose ring is placed
// (or kept away while the flow blocks taps) every frame.
// FrameOnTheMenu: one frame of the main menu, shown and settled, with the
// profile a file in the temporary folder as the game keeps it, removed afterwards.
// DriverLevelLoads: one run of the headless driver over a script of 200 level
// loads (8 × 6 levels in turn), each followed by the 1.1 s a player waits for
// the board to settle and the route search to run; the profile is a file in
// the temporary folder, removed afterwards.
#include "app/driver/DriverOptions.h"
#include "app/driver/HeadlessDriver.h"
#include "board/AnimManager.h"
#include "board/LevelCatalogue.h"
#include "board/ProfileKeys.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessScreen.h"
#include "platform/HeadlessServices.h"
#include "platform/InputRouter.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SqlitePreferenceStore.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/GameScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace Rillway;

// The first fixed level on the big board.
constexpr int kFirstBigLevel = 17;

// A started game on the big level, solved, with the water just let run by a tap on the source.
class WaterRun {
public:
    explicit WaterRun(bool keyboardFocus) : services(LocalDate{2026, 12, 23})
    {
        // Past the first level, so no tutorial step covers the board.
        services.memoryPrefs.SetInt(ProfileKeys::kHowManyFixedLevel, 0);
        root = GameScene::Load(scene);
        loop = std::make_unique<FrameLoop>(scene);
        loop->Step(0);
        FixedLevelPanelManager::Instance()->OnClickGridCell(kFirstBigLevel);
        // The route search runs a second after the load.
        loop->Advance(1.05);
        const auto& route = RLProxy::Instance()->GetTargetPumpData();
        if (!route || route->empty())
            throw std::runtime_error("the big level has no route");
        for (Pump* piece : *route)
            piece->Move2CurrRotateState();
        loop->Advance(Pump::kTurnSeconds + 0.1);
        // The arrows start from the source; with nothing to its left the ring goes on it.
        if (keyboardFocus && !InputRouter::PressKey(scene, Key::Left, root).delivered)
            throw std::runtime_error("no piece took the focus");
        if (!InputRouter::TapObject(scene, route->front()->gameObject(), root).delivered)
            throw std::runtime_error("the source took no tap");
        if (!AnimManager::Instance()->m_CurrAnimIndex)
            throw std::runtime_error("the water did not start");
    }

    bool Running() const { return !AnimManager::Instance()->m_reachedSink; }

    HeadlessServices services;
    GameContext game;
    Scene scene;
    GameObject* root = nullptr;
    std::unique_ptr<FrameLoop> loop;
};

void FrameWithWater(benchmark::State& state)
{
    bool keyboardFocus = state.range(0) == 1;
    auto run = std::make_unique<WaterRun>(keyboardFocus);
    long frames = 0;
    for (auto _ : state) {
        run->loop->Step(FrameLoop::kFrame);
        ++frames;
        if (!run->Running()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<WaterRun>(keyboardFocus);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(FrameWithWater)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::filesystem::path BenchProfile()
{
    return std::filesystem::temp_directory_path() / ("rillway-bench-" + std::to_string(getpid()) + ".db");
}

void RemoveProfile(const std::filesystem::path& profile)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(profile.string() + suffix);
}

void FrameOnTheMenu(benchmark::State& state)
{
    const std::filesystem::path profile = BenchProfile();
    RemoveProfile(profile);
    {
        HeadlessServices services(LocalDate{2026, 12, 23});
        std::ostringstream err;
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(profile.string(), &services.log, err);
        if (!store) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        services.UsePreferenceStore(store.get());
        GameContext game;
        {
            Scene scene;
            GameScene::Load(scene);
            FrameLoop loop(scene);
            loop.Step(0);
            // Past the menu's fade-in.
            loop.Advance(1);
            for (auto _ : state)
                loop.Step(FrameLoop::kFrame);
        }
        services.UsePreferenceStore(&services.memoryPrefs);
    }
    RemoveProfile(profile);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameOnTheMenu)->Unit(benchmark::kMicrosecond);

std::string LevelLoadScript(int count)
{
    const int levels = static_cast<int>(LoadLevelData(Resources::PathOf("Data/LevelData")).levelDataInfo.size());
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "level " + std::to_string(kFirstBigLevel + i % (levels - kFirstBigLevel + 1)) + "\nwait 1.1\n";
    return script;
}

void DriverLevelLoads(benchmark::State& state)
{
    constexpr int kLoads = 200;
    const std::string script = LevelLoadScript(kLoads);
    const std::filesystem::path profile = BenchProfile();
    DriverOptions options;
    options.headless = true;
    options.script = "-";
    options.date = LocalDate{2026, 12, 23};
    for (auto _ : state) {
        state.PauseTiming();
        RemoveProfile(profile);
        options.profile = profile.string();
        std::istringstream in(script);
        std::ostringstream out, err;
        const auto headless = [](const std::map<std::string, float>&) { return std::make_unique<HeadlessScreen>(); };
        state.ResumeTiming();
        if (HeadlessDriver(options, out, err).Run(headless, in) != 0) {
            state.SkipWithError(("the driver failed: " + err.str()).c_str());
            break;
        }
    }
    RemoveProfile(profile);
    state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(DriverLevelLoads)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
