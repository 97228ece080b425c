/*
 * Fits the canvas into a pixel area with one scale for both axes, then converts points either way
 * from that scale and the bar sizes.
 */
#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Rillway {

Letterbox::Letterbox(int pixelWidth, int pixelHeight) : m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight)
{
    // The tighter side sets the scale: 1080 x 1280 gives min(1.5, 1) = 1, with left 180 and top 0.
    m_scale = std::max(0.0f, std::min(pixelWidth / kCanvasWidth, pixelHeight / kCanvasHeight));
    // Whole-pixel bars keep the canvas edges sharp.
    m_left = std::floor((pixelWidth - kCanvasWidth * m_scale) / 2);
    m_top = std::floor((pixelHeight - kCanvasHeight * m_scale) / 2);
}

Vec2 Letterbox::ToPixels(Vec2 canvas) const
{
    return {m_left + (canvas.x + kCanvasWidth / 2) * m_scale, m_top + (kCanvasHeight / 2 - canvas.y) * m_scale};
}

Vec2 Letterbox::ToCanvas(Vec2 pixel) const
{
    if (m_scale <= 0)
        return {};
    return {(pixel.x - m_left) / m_scale - kCanvasWidth / 2, kCanvasHeight / 2 - (pixel.y - m_top) / m_scale};
}

bool Letterbox::InsideCanvas(Vec2 pixel) const
{
    Vec2 c = ToCanvas(pixel);
    // With no scale ToCanvas answers a default point, not a real position, so the scale is tested
    // as well.
    return m_scale > 0 && std::fabs(c.x) <= kCanvasWidth / 2 && std::fabs(c.y) <= kCanvasHeight / 2;
}

Vec2 Letterbox::FittingWindow(float maxWidth, float maxHeight)
{
    float s = std::min({1.0f, maxWidth / kCanvasWidth, maxHeight / kCanvasHeight});
    // The side that limits comes out exactly, not a rounding below it.
    return {std::floor(kCanvasWidth * s + 1e-3f), std::floor(kCanvasHeight * s + 1e-3f)};
}

} // namespace Rillway
