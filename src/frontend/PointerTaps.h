// Turns presses and releases of the mouse or a finger into taps on the canvas.
#pragma once

#include "platform/Letterbox.h"

#include <optional>

namespace Rillway {

class PointerTaps {
public:
    // How far a pointer may travel between press and release, in canvas units, and still tap.
    static constexpr float kSlop = 24;

    // Positions in drawable pixels.
    void Press(Vec2 pixel, const Letterbox& box);
    // The canvas point of the tap a release ends (where the press was), if it ends one:
    // a press and a release on the canvas, close together.
    std::optional<Vec2> Release(Vec2 pixel, const Letterbox& box);

private:
    std::optional<Vec2> m_pressed; // canvas units
};

} // namespace Rillway
