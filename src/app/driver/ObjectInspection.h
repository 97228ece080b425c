// One scene object as one JSON object, for the driver's inspect and animator
// commands: what a screen shows without a window.
#pragma once

#include "platform/JsonFwd.h"

#include <string>

namespace Rillway {

class GameObject;

class ObjectInspection {
public:
    // Keys in a fixed order: inspect, exists, shown, text, sprite, fill, interactable,
    // on, scale, children. `object` is what `path` names, or null when nothing does:
    // then exists false, shown false and nulls.
    static nlohmann::ordered_json Take(const GameObject* object, const std::string& path);
    // The animator on `object`, for the animator command: every parameter ever set, with
    // its value, and the clips playing now; or why there is none.
    static nlohmann::ordered_json Animator(const GameObject* object, const std::string& path);
};

} // namespace Rillway
