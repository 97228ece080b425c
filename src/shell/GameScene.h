// Builds the game's scene from data/scene/ with the engine's and the game's components.
#pragma once

#include "platform/ComponentFactory.h"
#include "platform/Scene.h"

#include <string>

namespace Rillway {

class GameScene {
public:
    // Every component type a scene file may name.
    static ComponentFactory Factory();
    // Loads data/scene/scene.json into `scene` and answers its root object; the
    // advert overlays follow as roots of their own, drawn above it.
    // Throws std::runtime_error naming the file and the place of a fault, or
    // the object meant for a manager that does not carry it.
    static GameObject* Load(Scene& scene);
    static std::string ScenePath();
};

} // namespace Rillway
