/*
 * Flattens a tree of objects into a list of items placed in window pixels, and finds which
 * rectangles differ between two such lists. Visit walks from a node down, handing each child the
 * turn and scale gathered so far, while centres come from WorldPosition. The order of the walk is
 * the order of the list, and Changes relies on it when it pairs items by index. Nothing is kept
 * between calls, so a caller that wants the changes must hold on to the earlier list.
 */
#include "platform/DrawList.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Rillway {

namespace {

// The linear part of an object's placement on the canvas: turns and scales from
// the top of the tree down. Positions come from the object itself, so that what
// is drawn sits exactly where taps find it.
struct Linear {
    float a = 1, b = 0, c = 0, d = 1; // [a b; c d], y up

    // Adds one object's scale and then its turn inside what is already gathered. From the
    // identity, 90 degrees and scale (2, 1) give [0 -1; 2 0], so Apply turns (1, 0) into (0, 2):
    // pointing up, twice as long.
    Linear Then(float degrees, Vec3 scale) const
    {
        float r = degrees * std::numbers::pi_v<float> / 180;
        float cs = std::cos(r), sn = std::sin(r);
        // this * R * S
        float ra = cs * scale.x, rb = -sn * scale.y, rc = sn * scale.x, rd = cs * scale.y;
        return {a * ra + b * rc, a * rb + b * rd, c * ra + d * rc, c * rb + d * rd};
    }
    Vec2 Apply(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
};

Linear LinearOf(const GameObject& object)
{
    // Gathered from the object upwards but applied from the top down, since turns and uneven
    // scales give another result in another order.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent())
        chain.push_back(o);
    Linear m;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        m = m.Then((*it)->angle, (*it)->localScale);
    return m;
}

PixelQuad Quad(const GameObject& object, const Linear& m, const Letterbox& box)
{
    Vec3 centre = object.WorldPosition();
    float hw = object.size.x / 2, hh = object.size.y / 2;
    // Offsets from the centre with y up, in the corner order PixelQuad promises; PixelSize depends
    // on that order.
    const Vec2 corners[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    PixelQuad quad;
    for (int i = 0; i < 4; ++i) {
        Vec2 v = m.Apply(corners[i]);
        quad[i] = box.ToPixels({centre.x + v.x, centre.y + v.y});
    }
    return quad;
}

bool OnWindow(const PixelQuad& quad, const Letterbox& box)
{
    // Judged on whole pixels: what rounds to no width or height, or only touches the window's edge
    // from outside, counts as not shown.
    PixelRect r = DrawList::Bounds(quad);
    return r.width > 0 && r.height > 0 && r.x < box.pixelWidth() && r.y < box.pixelHeight() && r.x + r.width > 0 &&
           r.y + r.height > 0;
}

void Visit(const GameObject& node, const Linear& parent, const Letterbox& box, const Presentation& shown,
           std::vector<DrawItem>& out)
{
    if (!node.activeSelf())
        return;
    Linear m = parent.Then(node.angle, node.localScale);
    PixelQuad quad = Quad(node, m, box);
    // Being off the window silences this object's own components only; the children are still
    // visited, as they may lie outside their parent's rectangle.
    bool visible = OnWindow(quad, box);
    for (const auto& component : node.components()) {
        if (!visible || component->IsDestroyed())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (!image->enabled || image->sprite.empty() || image->color.a <= 0 || image->fillAmount <= 0)
                continue;
            DrawItem item;
            item.content = shown.SpriteFor(image->sprite);
            item.quad = quad;
            item.color = image->color;
            item.fillMethod = image->fillMethod;
            item.fillOrigin = image->fillOrigin;
            item.fillClockwise = image->fillClockwise;
            item.fillAmount = std::min(image->fillAmount, 1.0f);
            out.push_back(std::move(item));
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (!text->enabled || text->text.empty() || text->color.a <= 0)
                continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.content = text->text;
            item.quad = quad;
            item.color = text->color;
            item.bold = text->bold;
            // The type scales with the object's height on the window.
            Vec2 up = m.Apply({0, 1});
            // The length of the transformed up vector is the height scale, whatever the turn. Font
            // size 20 with textScale 1, height scale 1.5 and box scale 2 gives 60 pixels.
            item.fontPixels = text->fontSize * shown.textScale * std::hypot(up.x, up.y) * box.scale();
            out.push_back(std::move(item));
        }
    }
    for (const auto& child : node.children())
        Visit(*child, m, box, shown, out);
}

} // namespace

Vec2 DrawItem::PixelSize() const
{
    // Lengths of the top and the left edge, so a turned picture keeps its size where Bounds would
    // grow.
    return {std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y),
            std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y)};
}

std::vector<DrawItem> DrawList::Build(const Scene& scene, const Letterbox& box)
{
    std::vector<DrawItem> items;
    for (const auto& root : scene.roots())
        Visit(*root, Linear{}, box, scene.presentation(), items);
    return items;
}

std::vector<DrawItem> DrawList::Build(const GameObject& object, const Letterbox& box)
{
    std::vector<DrawItem> items;
    const GameObject* parent = object.parent();
    // An object outside any scene is drawn as it is.
    static const Presentation asItIs;
    const Scene* scene = object.SceneOf();
    // Starts from the parent's matrix, because Visit adds the object's own turn and scale itself.
    Visit(object, parent ? LinearOf(*parent) : Linear{}, box, scene ? scene->presentation() : asItIs, items);
    return items;
}

PixelQuad DrawList::QuadOf(const GameObject& object, const Letterbox& box)
{
    return Quad(object, LinearOf(object), box);
}

PixelRect DrawList::Bounds(const PixelQuad& quad)
{
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    for (const Vec2& p : quad) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Edges are rounded, not the width, so neighbours sharing an edge still meet. From 10.4 to
    // 20.6 gives left 10 and width 11, though the width alone would round to 10.
    int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    return {left, top, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - top};
}

std::vector<PixelRect> DrawList::Changes(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after)
{
    std::vector<PixelRect> rects;
    auto add = [&](const DrawItem& item) {
        // A pixel more all round for the edges that smoothing spreads.
        PixelRect r = Bounds(item.quad);
        rects.push_back({r.x - 2, r.y - 2, r.width + 4, r.height + 4});
    };
    std::size_t common = std::min(before.size(), after.size());
    // Both the old and the new place need repainting. An item put in at the front shifts all later
    // ones, so neighbours that differ are reported as changed too.
    for (std::size_t i = 0; i < common; ++i)
        if (!(before[i] == after[i])) {
            add(before[i]);
            add(after[i]);
        }
    for (std::size_t i = common; i < before.size(); ++i)
        add(before[i]);
    for (std::size_t i = common; i < after.size(); ++i)
        add(after[i]);
    // Overlapping rectangles become one, until none overlap.
    auto overlap = [](const PixelRect& a, const PixelRect& b) {
        // Touching counts as overlapping: x 0 with width 10 and x 10 with width 5 become one if
        // their rows meet as well.
        return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
    };
    // The search starts over after each merge, since the grown rectangle may now reach one already
    // passed. It ends because each merge leaves one rectangle fewer.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (overlap(rects[i], rects[j])) {
                    int x0 = std::min(rects[i].x, rects[j].x), y0 = std::min(rects[i].y, rects[j].y);
                    int x1 = std::max(rects[i].x + rects[i].width, rects[j].x + rects[j].width);
                    int y1 = std::max(rects[i].y + rects[i].height, rects[j].y + rects[j].height);
                    rects[i] = {x0, y0, x1 - x0, y1 - y0};
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    return rects;
}

} // namespace Rillway
