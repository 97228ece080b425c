/*
 * Drives a scene by fixed passes over its component registry, once per Step. The clock moves
 * first, then input is delivered, and starts come before updates so that a new component can get
 * both in one frame. Tasks, tweens and animators follow, layout arranges what they left, and
 * destroyed objects are freed last, after the passes that may still meet them.
 */
#include "platform/FrameLoop.h"

#include "platform/Animator.h"
#include "platform/GameContext.h"
#include "platform/GridLayout.h"
#include "platform/InputRouter.h"
#include "platform/Scene.h"

#include <cmath>

namespace Rillway {

namespace {
// The registry holds live components of the scene only; what is left is whether they are shown.
bool Runs(const Component* c) { return c->gameObject()->activeInHierarchy(); }
} // namespace

// Without a game there is no clock to advance, and waits would never end.
FrameLoop::FrameLoop(Scene& scene) : m_scene(scene), m_game(GameContext::Required("a frame loop"))
{
    // The context may have been played before, so its clock and leftover tweens are cleared.
    m_game.m_time = 0;
    m_game.m_tweens.KillAll();
}

double FrameLoop::time() const { return m_game.m_time; }

void FrameLoop::Step(float dt)
{
    m_game.m_time += dt;
    // Moved out first, so a tap queued by a handler waits for the next frame instead of growing
    // the list being walked.
    auto taps = std::move(m_taps);
    m_taps.clear();
    for (Vec2 p : taps)
        InputRouter::TapAt(m_scene, p);
    auto keys = std::move(m_keys);
    m_keys.clear();
    for (Key k : keys)
        InputRouter::PressKey(m_scene, k);
    RunStarts();
    RunUpdates(dt);
    RunTasks();
    m_game.m_tweens.Step(dt);
    RunAnimators(dt);
    RunLayout();
    m_scene.FreeDestroyed();
}

void FrameLoop::Advance(double seconds)
{
    // Rounds to the nearest frame: 0.05 s runs 3 frames, and 0.02 s runs 1.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i)
        Step(kFrame);
}

void FrameLoop::RunStarts()
{
    ComponentRegistry& registry = m_scene.Components();
    registry.ForEach(ComponentRegistry::kStarts, [&registry](Component* c) {
        if (c->started) {
            registry.Drop(c, ComponentRegistry::kStarts);
        } else if (c->awoken && Runs(c)) {
            // Marked and dropped before Start runs, so that nothing Start sets off can start it
            // again. Hidden components stay listed until they are shown.
            c->started = true;
            registry.Drop(c, ComponentRegistry::kStarts);
            c->Start();
        }
    });
}

void FrameLoop::RunUpdates(float dt)
{
    m_scene.Components().ForEach(ComponentRegistry::kUpdates, [dt](Component* c) {
        if (c->started && Runs(c))
            c->Update(dt);
    });
}

void FrameLoop::RunTasks()
{
    double now = m_game.m_time;
    ComponentRegistry& registry = m_scene.Components();
    registry.ForEach(ComponentRegistry::kTasks, [&registry, now](Component* c) {
        // Unlike updates, tasks run on for hidden objects.
        if (c->HasTasks())
            c->RunDueTasks(now);
        else
            registry.Drop(c, ComponentRegistry::kTasks);
    });
}

// Only Animator and GridLayout ask for the animation and layout steps.
void FrameLoop::RunAnimators(float dt)
{
    m_scene.Components().ForEach(ComponentRegistry::kAnimators, [dt](Component* c) {
        if (Runs(c))
            static_cast<Animator*>(c)->Advance(dt);
    });
}

void FrameLoop::RunLayout()
{
    m_scene.Components().ForEach(ComponentRegistry::kLayouts, [](Component* c) {
        if (Runs(c))
            static_cast<GridLayout*>(c)->Arrange();
    });
}

void FrameLoop::Quit()
{
    m_scene.Components().ForEach(ComponentRegistry::kAll, [](Component* c) { c->OnApplicationQuit(); });
}

} // namespace Rillway
