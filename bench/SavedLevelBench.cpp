// What keeping the level in play costs a tap, in microseconds.
//
// SaveRecord: the record of an 8 x 6 level taken from the board and written as
// text into a profile in memory: the game's own share of a tap's save.
// TapOnDisk: a player's tap on a piece of that level with the profile a file in
// the temporary folder, saved as every write of the game is (committed and
// synced), removed afterwards. TapInMemory: the same tap with the profile in
// memory, for the difference the save to disk makes.
#include "board/ProfileKeys.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/InputRouter.h"
#include "platform/Scene.h"
#include "platform/SqlitePreferenceStore.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/GameScene.h"
#include "shell/SavedLevelManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

using namespace Rillway;

// The first fixed level on the big board.
constexpr int kFirstBigLevel = 17;

// A started game on the big level after its route search, its profile in memory or on disk.
class BigLevel {
public:
    explicit BigLevel(bool pOnDisk) : services(LocalDate{2026, 12, 23})
    {
        if (pOnDisk) {
            m_profile = std::filesystem::temp_directory_path() / ("rillway-bench-" + std::to_string(getpid()) + ".db");
            RemoveProfile();
            std::ostringstream err;
            m_disk = SqlitePreferenceStore::Open(m_profile.string(), &services.log, err);
            if (!m_disk)
                throw std::runtime_error(err.str());
            services.UsePreferenceStore(m_disk.get());
        }
        Prefs().SetInt(ProfileKeys::kHowManyFixedLevel, 20);
        root = GameScene::Load(scene);
        loop = std::make_unique<FrameLoop>(scene);
        loop->Step(0);
        FixedLevelPanelManager::Instance()->OnClickGridCell(kFirstBigLevel);
        loop->Advance(1.05);
        const auto& route = RLProxy::Instance()->GetTargetPumpData();
        if (!route || route->size() < 3)
            throw std::runtime_error("the big level has no route");
        piece = (*route)[1]->gameObject();
    }
    ~BigLevel()
    {
        loop.reset();
        services.UsePreferenceStore(&services.memoryPrefs);
        m_disk.reset();
        RemoveProfile();
    }
    void Tap()
    {
        if (!InputRouter::TapObject(scene, piece, root).delivered)
            throw std::runtime_error("the piece took no tap");
    }

    HeadlessServices services;
    GameContext game;
    Scene scene;
    GameObject* root = nullptr;
    std::unique_ptr<FrameLoop> loop;
    GameObject* piece = nullptr;

private:
    void RemoveProfile()
    {
        if (m_profile.empty())
            return;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(m_profile.string() + suffix);
    }
    std::filesystem::path m_profile;
    std::unique_ptr<SqlitePreferenceStore> m_disk;
};

void SaveRecord(benchmark::State& state)
{
    BigLevel level(false);
    auto* saved = SavedLevelManager::Instance();
    for (auto _ : state)
        saved->Save();
    if (!Prefs().HasKey(ProfileKeys::kSavedLevel))
        state.SkipWithError("nothing was saved");
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

void Taps(benchmark::State& state, bool pOnDisk)
{
    BigLevel level(pOnDisk);
    for (auto _ : state)
        level.Tap();
    if (!Prefs().HasKey(ProfileKeys::kSavedLevel))
        state.SkipWithError("nothing was saved");
}
void TapOnDisk(benchmark::State& state) { Taps(state, true); }
void TapInMemory(benchmark::State& state) { Taps(state, false); }
BENCHMARK(TapOnDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(TapInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
