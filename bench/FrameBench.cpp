// What a frame costs with the software renderer at 720 x 1280, in milliseconds.
//
// StartUpToFirstFrame: the scene loaded, the game started and the main menu's first full
// picture drawn with empty caches (every picture rasterised). FullFrame: everything drawn
// again, on the main menu, on levels 1 (6 x 4) and 40 (8 x 6) and on the level-complete
// screen; AllTurning catches every
// piece of level 40 mid-turn, the renderer's slowest case. The window's own frames:
// MovingFrame, level 40 with a piece turning (only what changed is drawn again), and
// StillFrame, where nothing moves: the game steps and the picture is compared, not drawn
// (drawn_per_frame ~ 0).
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/DrawList.h"
#include "frontend/GameWindow.h"
#include "frontend/SceneRenderer.h"
#include "frontend/WindowScreen.h"
#include "platform/ClipLengths.h"
#include "platform/FrameLoop.h"
#include "platform/HeadlessServices.h"
#include "platform/InputRouter.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/GameScene.h"
#include "shell/GameSounds.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

using namespace Rillway;

// A started game on a profile past the tutorial.
struct Game {
    Game()
    {
        services.memoryPrefs.SetInt("HowManyFixedLevel", 40);
        services.sound.clipSeconds = ClipLengths::Game();
        root = GameScene::Load(scene);
        loop = std::make_unique<FrameLoop>(scene);
        loop->Step(0);
        loop->Advance(0.3); // the main menu has faded in
    }
    // Fixed level `n` on the board, its pieces turned to their states.
    void Level(int n)
    {
        FixedLevelPanelManager::Instance()->OnClickGridCell(n);
        loop->Advance(1.1);
    }
    // Level 1 won, the level-complete screen's stars revealed.
    void WinLevelOne()
    {
        Level(1);
        for (int taps = 0; taps < 3; ++taps)
            InputRouter::TapObject(scene, RLProxy::Instance()->CheckIfPumpDataExist(2, 1)->gameObject());
        loop->Advance(0.6);
        InputRouter::TapObject(scene, RLProxy::Instance()->CheckIfPumpDataExist(2, 0)->gameObject());
        loop->Advance(6);
    }
    // Every piece tapped and caught half-way through its turn.
    void MidTurn()
    {
        for (int row = 0; row < RLProxy::Instance()->RowCount(); ++row)
            for (int column = 0; column < RLProxy::Instance()->ColumnCount(); ++column)
                if (Pump* piece = RLProxy::Instance()->CheckIfPumpDataExist(row, column))
                    InputRouter::TapObject(scene, piece->gameObject());
        loop->Advance(0.2);
    }

    HeadlessServices services;
    Scene scene;
    GameObject* root = nullptr;
    std::unique_ptr<FrameLoop> loop;
};

std::unique_ptr<GameWindow> Offscreen()
{
    std::string error;
    auto window = GameWindow::Offscreen(error);
    if (!window)
        std::cerr << "no software renderer: " << error << "\n";
    return window;
}

std::string ArtFolder() { return Resources::DataDir() + "/art"; }

void StartUpToFirstFrame(benchmark::State& state)
{
    auto window = Offscreen();
    std::ostringstream err;
    for (auto _ : state) {
        Game game;
        SceneRenderer renderer(window->renderer(), ArtFolder(), err);
        renderer.Draw(DrawList::Build(game.scene, window->Box()));
        window->Present();
    }
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

void FullFrame(benchmark::State& state, Game& game)
{
    auto window = Offscreen();
    std::ostringstream err;
    SceneRenderer renderer(window->renderer(), ArtFolder(), err);
    renderer.Draw(DrawList::Build(game.scene, window->Box())); // the pictures rasterised once
    for (auto _ : state) {
        renderer.Draw(DrawList::Build(game.scene, window->Box()));
        window->Present();
    }
    state.counters["items"] = static_cast<double>(DrawList::Build(game.scene, window->Box()).size());
}

void FullFrameMenu(benchmark::State& state)
{
    Game game;
    FullFrame(state, game);
}
BENCHMARK(FullFrameMenu)->Unit(benchmark::kMillisecond);

void FullFrameLevel(benchmark::State& state)
{
    Game game;
    game.Level(static_cast<int>(state.range(0)));
    FullFrame(state, game);
}
BENCHMARK(FullFrameLevel)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

void FullFrameLevelComplete(benchmark::State& state)
{
    Game game;
    game.WinLevelOne();
    FullFrame(state, game);
}
BENCHMARK(FullFrameLevelComplete)->Unit(benchmark::kMillisecond);

void AllTurning(benchmark::State& state)
{
    Game game;
    game.Level(40);
    game.MidTurn();
    FullFrame(state, game);
}
BENCHMARK(AllTurning)->Unit(benchmark::kMillisecond);

void MovingFrame(benchmark::State& state)
{
    Game game;
    game.Level(40);
    std::ostringstream err;
    WindowScreen screen(Offscreen(), GameSounds::Lengths(), err);
    screen.Frame(*game.loop);
    Pump* piece = RLProxy::Instance()->CheckIfPumpDataExist(3, 2);
    int before = screen.framesDrawn();
    for (auto _ : state) {
        // A turn takes half a second of game time; in between, the piece is tapped again.
        if (!Tweens::IsTweening(piece->gameObject()))
            InputRouter::TapObject(game.scene, piece->gameObject());
        screen.Frame(*game.loop);
    }
    state.counters["drawn_per_frame"] =
        benchmark::Counter(screen.framesDrawn() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(MovingFrame)->Unit(benchmark::kMillisecond);

void StillFrame(benchmark::State& state)
{
    Game game;
    game.Level(40);
    std::ostringstream err;
    WindowScreen screen(Offscreen(), GameSounds::Lengths(), err);
    screen.Frame(*game.loop);
    int before = screen.framesDrawn();
    for (auto _ : state)
        screen.Frame(*game.loop);
    state.counters["drawn_per_frame"] =
        benchmark::Counter(screen.framesDrawn() - before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StillFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The window's sound is not what is measured.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
