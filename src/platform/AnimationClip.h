// Animation clips and controllers as data: property tracks, timed events, bindings.
#pragma once

#include "platform/JsonFwd.h"

#include <map>
#include <string>
#include <vector>

namespace Rillway {

class GameObject;

struct AnimationKey {
    float time = 0;
    std::vector<float> values;
};

struct AnimationTrack {
    std::string path;     // child of the animated object ("" for itself)
    std::string property; // position, angle, scale, alpha, color, fill, active
    std::vector<AnimationKey> keys;

    // Applies the value at time t (linear between keys; "active" steps).
    void Apply(GameObject& animated, float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time
};

// The clips of data/animations.json and, per controller, which clip each
// boolean parameter starts; under "reducedMotion", the clips some of them start
// instead for a player who asks for less motion.
class AnimationLibrary {
public:
    // Throws std::runtime_error naming the place of a malformed entry.
    static AnimationLibrary FromJson(const Json& data, const std::string& source);
    // The library of the game's data folder, loaded on first use.
    static const AnimationLibrary& Game();
    // Plays other clips from now on (a fuzz target, a designer's trial clips).
    // Only between games: a playing animator points into the old library.
    static void UseGame(AnimationLibrary pLibrary);

    const AnimationClip* ClipFor(const std::string& controller, const std::string& parameter,
                                 bool reducedMotion = false) const;
    const AnimationClip* Clip(const std::string& name) const;
    bool HasController(const std::string& controller) const { return m_controllers.count(controller) != 0; }

private:
    std::map<std::string, AnimationClip> m_clips;
    std::map<std::string, std::map<std::string, std::string>> m_controllers;
    std::map<std::string, std::map<std::string, std::string>> m_reducedMotion;
};

} // namespace Rillway
