// Which of the game's keys a key of the keyboard (or a phone's back key) is.
#pragma once

#include "platform/Key.h"

#include <SDL_keycode.h>

#include <optional>

namespace Rillway {

class KeyboardKeys {
public:
    // A key held down repeats only where repeating means going on (the arrows, Tab):
    // a held Space turns a piece once.
    static std::optional<Key> FromSdl(SDL_Keycode key, Uint16 modifiers, bool repeat);
};

} // namespace Rillway
