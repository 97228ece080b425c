/*
 * Keeps a list of playing clips, each with its own time, and moves them forward by the frame's
 * step. SetBool adds a clip when its parameter turns true; Advance applies the tracks, drops clips
 * that have ended and passes due events to the receivers on the same object. Those receivers may
 * call back into this animator or destroy it, which decides the order of steps in Advance.
 */
#include "platform/Animator.h"

#include "platform/GameObject.h"
#include "platform/IAnimationEventReceiver.h"
#include "platform/Json.h"
#include "platform/Scene.h"

#include <algorithm>

namespace Rillway {

void Animator::Configure(const Json& s) { controller = s.value("controller", controller); }

const AnimationLibrary& Animator::Library() const { return library ? *library : AnimationLibrary::Game(); }

void Animator::SetBool(const std::string& name, bool value)
{
    bool was = GetBool(name);
    m_parameters[name] = value;
    // Turning a parameter off does not stop its clip, which plays to its end.
    if (!value || was)
        return;
    // Without a scene, the full-motion clip is chosen.
    Scene* scene = gameObject() ? gameObject()->SceneOf() : nullptr;
    const AnimationClip* clip = Library().ClipFor(controller, name, scene && scene->presentation().reducedMotion);
    if (!clip)
        return;
    // Keeps one entry per clip, which lets Advance find entries by clip pointer. A restarted clip
    // moves to the end of the list.
    std::erase_if(m_playing, [clip](const Playing& p) { return p.clip == clip; });
    m_playing.push_back({clip, 0, true});
}

bool Animator::GetBool(const std::string& name) const
{
    auto it = m_parameters.find(name);
    return it != m_parameters.end() && it->second;
}

bool Animator::IsPlaying(const std::string& clipName) const
{
    return std::any_of(m_playing.begin(), m_playing.end(), [&](const Playing& p) { return p.clip->name == clipName; });
}

std::vector<std::string> Animator::PlayingClips() const
{
    std::vector<std::string> names;
    for (const Playing& p : m_playing)
        names.push_back(p.clip->name);
    return names;
}

void Animator::Advance(float dt)
{
    GameObject* owner = gameObject();
    if (!owner)
        return;
    // Tells, after each event, whether this animator still exists.
    Ref<Animator> self(this);
    // Events may start or stop clips of this animator; step the ones playing now.
    auto snapshot = m_playing;
    for (const Playing& before : snapshot) {
        auto it = std::find_if(m_playing.begin(), m_playing.end(),
                               [&](const Playing& p) { return p.clip == before.clip; });
        if (it == m_playing.end() || it->time != before.time)
            continue; // stopped or restarted by an event of another clip
        const AnimationClip* clip = it->clip;
        float from = it->time;
        // Stops exactly at the end: from 0.9 with a step of 0.25, a clip of 1 second goes to 1.0,
        // so its final values are applied.
        float to = std::min(from + dt, clip->duration);
        bool fresh = it->fresh;
        it->time = to;
        it->fresh = false;
        for (const auto& track : clip->tracks)
            track.Apply(*owner, to);
        bool ended = to >= clip->duration;
        // Removed before its events fire, so that an event which starts the same clip again keeps
        // the new entry. It also invalidates the iterator, hence the copies above.
        if (ended)
            std::erase_if(m_playing, [clip](const Playing& p) { return p.clip == clip; });
        for (const auto& ev : clip->events) {
            // The start of the step is left out and its end included, so an event at 0.5 fires in
            // the step from 0 to 0.5 and not in the next.
            bool due = (ev.time > from || (fresh && ev.time >= from)) && ev.time <= to;
            if (!due)
                continue;
            FireEvent(ev.name);
            if (!self || owner->IsDestroyed())
                return;
        }
    }
}

void Animator::FireEvent(const std::string& name)
{
    GameObject* owner = gameObject();
    std::vector<IAnimationEventReceiver*> receivers;
    // Components marked destroyed may still be in the list and get no event.
    for (const auto& c : owner->components())
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get()); r && !c->IsDestroyed())
            receivers.push_back(r);
    for (auto* r : receivers)
        r->OnAnimationEvent(name);
}

} // namespace Rillway
