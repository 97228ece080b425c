#include "platform/FrameLoop.h"

#include "platform/Animator.h"
#include "platform/GridLayout.h"
#include "platform/InputRouter.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <cmath>

namespace Rillway {

namespace {
bool Runs(const Component* c)
{
    return !c->IsDestroyed() && c->gameObject() && c->gameObject()->activeInHierarchy();
}
} // namespace

FrameLoop::FrameLoop(Scene& scene) : m_scene(scene)
{
    Time::Reset();
    Tweens::KillAll();
}

double FrameLoop::time() const { return Time::time(); }

void FrameLoop::Step(float dt)
{
    Time::Advance(dt);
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
    Tweens::Step(dt);
    RunAnimators(dt);
    RunLayout();
    m_scene.FreeDestroyed();
}

void FrameLoop::Advance(double seconds)
{
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i)
        Step(kFrame);
}

void FrameLoop::RunStarts()
{
    for (Component* c : m_scene.LiveComponents())
        if (!c->started && c->awoken && Runs(c)) {
            c->started = true;
            c->Start();
        }
}

void FrameLoop::RunUpdates(float dt)
{
    for (Component* c : m_scene.LiveComponents())
        if (c->started && Runs(c))
            c->Update(dt);
}

void FrameLoop::RunTasks()
{
    double now = Time::time();
    for (Component* c : m_scene.LiveComponents())
        if (!c->IsDestroyed() && c->HasTasks())
            c->RunDueTasks(now);
}

void FrameLoop::RunAnimators(float dt)
{
    for (Component* c : m_scene.LiveComponents())
        if (auto* a = dynamic_cast<Animator*>(c); a && Runs(c))
            a->Advance(dt);
}

void FrameLoop::RunLayout()
{
    for (Component* c : m_scene.LiveComponents())
        if (auto* g = dynamic_cast<GridLayout*>(c); g && Runs(c))
            g->Arrange();
}

void FrameLoop::Quit()
{
    for (Component* c : m_scene.LiveComponents())
        if (!c->IsDestroyed())
            c->OnApplicationQuit();
}

} // namespace Rillway
