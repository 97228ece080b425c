/*
 * Animates an object's position, angle or scale. The starting calls capture its present value and
 * hand a record to Start, which puts it on the current game's list; Step then advances that list
 * by the frame's time and drops what has ended.
 */
#include "platform/Tween.h"

#include "platform/GameContext.h"

#include <algorithm>
#include <cmath>

namespace Rillway {

namespace {
Vec3 Lerp(Vec3 a, Vec3 b, float f) { return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)}; }

// A turn carries its angle in x alone; y and z are ignored.
void ApplyValue(GameObject* o, Tweens::Kind kind, Vec3 v)
{
    switch (kind) {
    case Tweens::Kind::Move: o->localPosition = v; break;
    case Tweens::Kind::Rotate: o->angle = v.x; break;
    case Tweens::Kind::Scale: o->localScale = v; break;
    }
}
} // namespace

void Tweens::Start(Running tween)
{
    GameObject* o = tween.target.get();
    GameContext* game = GameContext::Current();
    if (!o || !game)
        return;
    auto& list = game->m_tweens.m_running;
    // The replaced tween goes without its onComplete being called. Tweens of another kind on the
    // same object keep running.
    std::erase_if(list, [&](const Running& r) { return r.target.get() == o && r.kind == tween.kind; });
    // With no duration the end value is set at once and onComplete runs before Start returns. This
    // also keeps a zero out of the division in Step.
    if (tween.duration <= 0) {
        ApplyValue(o, tween.kind, tween.to);
        if (tween.finalAngle)
            o->angle = *tween.finalAngle;
        if (tween.onComplete)
            tween.onComplete();
        return;
    }
    list.push_back(std::move(tween));
}

void Tweens::Move(GameObject* object, Vec3 to, float seconds, std::function<void()> onComplete)
{
    if (object)
        Start({object, Kind::Move, object->localPosition, to, seconds, 0, std::move(onComplete), std::nullopt});
}

void Tweens::RotateTo(GameObject* object, float angle, float seconds, std::function<void()> onComplete)
{
    if (!object)
        return;
    // The remainder lies within -180 to 180. From 350 to 10 it is 20, so the turn runs from 350 to
    // 370, and finalAngle then sets 10.
    float delta = std::remainder(angle - object->angle, 360.f);
    Start({object, Kind::Rotate, {object->angle, 0, 0}, {object->angle + delta, 0, 0}, seconds, 0, std::move(onComplete),
           angle});
}

void Tweens::RotateBy(GameObject* object, float delta, float seconds, std::function<void()> onComplete)
{
    if (object)
        Start({object, Kind::Rotate, {object->angle, 0, 0}, {object->angle + delta, 0, 0}, seconds, 0,
               std::move(onComplete), std::nullopt});
}

void Tweens::Scale(GameObject* object, Vec3 to, float seconds, std::function<void()> onComplete)
{
    if (object)
        Start({object, Kind::Scale, object->localScale, to, seconds, 0, std::move(onComplete), std::nullopt});
}

void Tweens::Step(float dt)
{
    auto& list = m_running;
    // Callbacks are held back until the loop and the erase are over, since a Start inside one
    // changes this same list.
    std::vector<std::function<void()>> finished;
    for (auto& t : list) {
        GameObject* o = t.target.get();
        if (!o)
            continue;
        // Capping at the duration makes a finished tween's elapsed equal to it, which the erase
        // below tests.
        t.elapsed = std::min(t.elapsed + dt, t.duration);
        if (t.elapsed < t.duration) {
            ApplyValue(o, t.kind, Lerp(t.from, t.to, t.elapsed / t.duration));
            continue;
        }
        // The last step lands on the target itself; interpolation can miss it by a rounding.
        ApplyValue(o, t.kind, t.to);
        if (t.finalAngle)
            o->angle = *t.finalAngle;
        if (t.onComplete)
            finished.push_back(std::move(t.onComplete));
    }
    // A tween whose target is gone is dropped too, and its onComplete is never called.
    std::erase_if(list, [](const Running& r) { return !r.target.get() || r.elapsed >= r.duration; });
    // Completion callbacks may start new tweens.
    for (auto& f : finished)
        f();
}

bool Tweens::IsTweening(const GameObject* object)
{
    const GameContext* game = GameContext::Current();
    if (!game)
        return false;
    const auto& list = game->m_tweens.m_running;
    return std::any_of(list.begin(), list.end(), [&](const Running& r) { return r.target.get() == object; });
}

} // namespace Rillway
