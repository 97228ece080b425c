// A picture on a UI object: sprite, colour, fill amount, and whether it catches taps.
#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

#include <string>

namespace Rillway {

class Image : public ComponentOf<Image> {
public:
    void Configure(const Json& settings) override;
    // Sizes the object to the sprite's own size.
    void SetNativeSize();

    std::string sprite;
    Color color;
    float fillAmount = 1;
    bool enabled = true;
    // Images that catch taps also block them from what lies behind.
    bool raycastTarget = true;
    Vec2 nativeSize;
};

} // namespace Rillway
