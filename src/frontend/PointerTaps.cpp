/*
 * Remembers where a press landed on the canvas and decides at the release whether the two make a
 * tap; each release uses up the press.
 */
#include "frontend/PointerTaps.h"

#include <cmath>

namespace Rillway {

void PointerTaps::Press(Vec2 pixel, const Letterbox& box)
{
    m_pressed.reset();
    if (box.InsideCanvas(pixel))
        m_pressed = box.ToCanvas(pixel);
}

std::optional<Vec2> PointerTaps::Release(Vec2 pixel, const Letterbox& box)
{
    std::optional<Vec2> pressed = m_pressed;
    m_pressed.reset();
    if (!pressed || !box.InsideCanvas(pixel))
        return std::nullopt;
    Vec2 released = box.ToCanvas(pixel);
    // A move of 24 units still taps, 25 does not.
    if (std::hypot(released.x - pressed->x, released.y - pressed->y) > kSlop)
        return std::nullopt;
    return pressed;
}

} // namespace Rillway
