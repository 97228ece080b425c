// How the scene is shown to this player: the pictures some sprites are drawn with
// instead, the size of the type, and whether motion is kept to the least.
#pragma once

#include <algorithm>
#include <map>
#include <string>

namespace Rillway {

struct Presentation {
    // Sprite name to the name of the picture drawn in its place.
    std::map<std::string, std::string> spriteSwaps;
    // Every text is drawn this much larger, as far as its box allows.
    float textScale = 1;
    // Animators play their controllers' reduced-motion clips where those have one.
    bool reducedMotion = false;

    // A panel coming in with reduced motion takes no longer than this (the calm
    // clips of animations.json take as long).
    static constexpr float kQuickTransitionSeconds = 0.1f;
    float TransitionSeconds(float full) const { return reducedMotion ? std::min(full, kQuickTransitionSeconds) : full; }

    const std::string& SpriteFor(const std::string& sprite) const
    {
        auto it = spriteSwaps.find(sprite);
        return it == spriteSwaps.end() ? sprite : it->second;
    }
};

} // namespace Rillway
