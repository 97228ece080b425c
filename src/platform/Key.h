// The keys the game answers to.
#pragma once

namespace Rillway {

enum class Key {
    Back, // Escape on a keyboard, the back key of a phone
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Tab,
    ShiftTab,
    H,
    X,
    R,
};

} // namespace Rillway
