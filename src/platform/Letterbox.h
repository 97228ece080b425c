// Places the 720 x 1280 portrait canvas in a window of any size, as large as fits, centred.
#pragma once

#include "platform/Vec.h"

namespace Rillway {

class Letterbox {
public:
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;

    Letterbox() = default;
    // The drawable area in pixels (on a HiDPI screen, more pixels than window points).
    Letterbox(int pixelWidth, int pixelHeight);

    // Canvas units (origin at the centre, y up) to pixels (origin top-left, y down), and back.
    Vec2 ToPixels(Vec2 canvas) const;
    Vec2 ToCanvas(Vec2 pixel) const;
    bool InsideCanvas(Vec2 pixel) const;

    // Pixels per canvas unit.
    float scale() const { return m_scale; }
    float left() const { return m_left; }
    float top() const { return m_top; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

    // The largest window that shows the canvas whole within `maxWidth` x `maxHeight`,
    // at most at its own size.
    static Vec2 FittingWindow(float maxWidth, float maxHeight);

    bool operator==(const Letterbox&) const = default;

private:
    int m_pixelWidth = static_cast<int>(kCanvasWidth);
    int m_pixelHeight = static_cast<int>(kCanvasHeight);
    float m_scale = 1;
    float m_left = 0;
    float m_top = 0;
};

} // namespace Rillway
