// The game's own files beside the catalogues: the advert configuration, the
// sound lengths, the animation clips, the captions and the scene. They are read and checked
// before a window opens or the profile is touched, so that a damaged one stops
// the game with one line and nothing written.
#pragma once

#include "app/driver/DriverOptions.h"
#include "platform/Scene.h"

#include <map>
#include <string>

namespace Rillway {

class GameObject;

class GameFiles {
public:
    // Throws std::runtime_error with one line naming the file and the place.
    explicit GameFiles(const DriverOptions& options);
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    // Loaded, with no manager started yet.
    Scene scene;
    GameObject* root = nullptr;
    std::map<std::string, float> clipSeconds;
};

} // namespace Rillway
