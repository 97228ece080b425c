// What one frame draws: the scene's shown images and texts in drawing order, placed in pixels.
#pragma once

#include "platform/Letterbox.h"
#include "platform/IScreen.h"
#include "platform/Image.h"
#include "platform/Vec.h"

#include <array>
#include <string>
#include <vector>

namespace Rillway {

class GameObject;
class Scene;

// An object's rectangle in pixels: its top-left, top-right, bottom-right and
// bottom-left corners as the object sees them (turned and mirrored with it).
using PixelQuad = std::array<Vec2, 4>;

struct DrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    std::string content; // the sprite name, or the text
    PixelQuad quad;
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = false;
    float fillAmount = 1;
    bool bold = false;
    float fontPixels = 0;

    // The size the picture is drawn at, in pixels.
    Vec2 PixelSize() const;
    bool operator==(const DrawItem&) const = default;
};

class DrawList {
public:
    // The shown scene in drawing order, with the pictures and type size the scene's
    // presentation asks for: tree order, an object's image before its text,
    // hidden subtrees, disabled and fully transparent parts, and what lies off the
    // window left out.
    static std::vector<DrawItem> Build(const Scene& scene, const Letterbox& box);
    // One object and what lies under it, placed and shown as in the whole scene's list.
    static std::vector<DrawItem> Build(const GameObject& object, const Letterbox& box);
    static PixelQuad QuadOf(const GameObject& object, const Letterbox& box);
    // The upright rectangle around the quad, in whole pixels.
    static PixelRect Bounds(const PixelQuad& quad);
    // Where two frames' pictures differ: the rectangles around what changed, moved,
    // came or went, merged where they overlap. Items are compared in drawing order.
    static std::vector<PixelRect> Changes(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after);
};

} // namespace Rillway
