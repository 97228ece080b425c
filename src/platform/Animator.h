// Plays the clips that its boolean parameters start and sends their events to
// the animation-event receivers on its object.
#pragma once

#include "platform/AnimationClip.h"
#include "platform/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Rillway {

class Animator : public ComponentOf<Animator> {
public:
    void Configure(const Json& settings) override;
    FrameSteps Steps() const override
    {
        FrameSteps steps = ComponentOf::Steps();
        steps.animate = true;
        return steps;
    }

    // Turning a parameter from false to true starts its clip (again, from the start).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Advances the playing clips; called by the frame loop's animation step.
    void Advance(float dt);
    bool IsPlaying(const std::string& clipName) const;
    // The names of the clips playing now, in the order they started.
    std::vector<std::string> PlayingClips() const;
    const std::map<std::string, bool>& Parameters() const { return m_parameters; }

    std::string controller;
    // Clips come from the game's library unless a test hands in its own.
    const AnimationLibrary* library = nullptr;

private:
    struct Playing {
        const AnimationClip* clip;
        float time;
        bool fresh; // events at time 0 fire on the first step
    };
    const AnimationLibrary& Library() const;
    void FireEvent(const std::string& name);

    std::map<std::string, bool> m_parameters;
    std::vector<Playing> m_playing;
};

} // namespace Rillway
