// A picture on a UI object: sprite, colour, fill amount, and whether it catches taps.
#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

#include <string>

namespace Rillway {

// How a fill amount below 1 uncovers the picture.
enum class FillMethod {
    Horizontal, // from the left edge (origin 0) or the right edge (origin 1)
    Vertical,   // from the bottom edge (origin 0) or the top edge (origin 1)
    Radial90,   // a quarter turn about a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
};

class Image : public ComponentOf<Image> {
public:
    void Configure(const Json& settings) override;
    // Sizes the object to the sprite's own size.
    void SetNativeSize();

    std::string sprite;
    Color color;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    // The radial fill's turn through the picture's quarter about its corner.
    bool fillClockwise = false;
    bool enabled = true;
    // Images that catch taps also block them from what lies behind.
    bool raycastTarget = true;
    Vec2 nativeSize;
};

} // namespace Rillway
