// Finds what a tap on the canvas hits and hands it to the first handler that takes it.
#pragma once

#include "platform/Key.h"
#include "platform/Vec.h"

#include <string>

namespace Rillway {

class GameObject;
class Scene;

class InputRouter {
public:
    // The topmost shown object whose tap-catching image contains the point
    // (canvas units, origin at the centre, y up), or null.
    static GameObject* HitTest(const Scene& scene, Vec2 point);
    // Offers the tap to the hit object and then its parents; answers whether one took it.
    static bool Deliver(GameObject* hit);
    static bool TapAt(const Scene& scene, Vec2 point);

    struct TapOutcome {
        bool delivered = false;
        std::string refusal; // why the tap did not reach the object
    };
    // A tap at the centre of an object, as a player would make it; refusals
    // name objects by their path below `pathsFrom` when given.
    static TapOutcome TapObject(const Scene& scene, GameObject* target, const GameObject* pathsFrom = nullptr);
    // Whether a tap at the centre of a shown object would land on it or inside it.
    static bool Reaches(const Scene& scene, const GameObject& target);
    // A key press, taken as the tap it stands for: the back key and the shortcut
    // letters tap the frontmost shown button they name; Tab and Shift-Tab move the
    // keyboard's focus among the controls, the arrows over what an arrow-key
    // handler steers; Space and Enter tap the focused object.
    static TapOutcome PressKey(const Scene& scene, Key key, const GameObject* pathsFrom = nullptr);
};

} // namespace Rillway
