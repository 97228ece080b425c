/*
 * Draws a list of items, later ones over earlier ones, as textured triangles through SDL. Draw
 * clears and paints the whole target, while Redraw repaints only the given regions under a clip;
 * both use DrawItems, which skips what Hidden finds covered and passes the rest to DrawImage or
 * DrawText. Textures come from the sprite and text caches, which are told once per pass that the
 * frame has ended. Quads list their corners from the picture's top left, by way of the top right.
 */
#include "frontend/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Rillway {

namespace {

// A point of the picture: u across from the left, v down from the top, both 0..1.
struct UV {
    float u, v;
};

// Whole-pixel placement keeps pictures rasterised at their drawn size sharp.
PixelQuad Snapped(const PixelQuad& quad)
{
    // One shift, taken from the first corner, moves all four, so size and tilt stay as they were.
    float dx = std::round(quad[0].x) - quad[0].x, dy = std::round(quad[0].y) - quad[0].y;
    PixelQuad out = quad;
    for (Vec2& p : out) {
        p.x += dx;
        p.y += dy;
    }
    return out;
}

Vec2 At(const PixelQuad& q, UV p)
{
    // Follows the two edges that leave corner 0. Corner 2 is not read, so the quad has to be a
    // parallelogram.
    return {q[0].x + p.u * (q[1].x - q[0].x) + p.v * (q[3].x - q[0].x),
            q[0].y + p.u * (q[1].y - q[0].y) + p.v * (q[3].y - q[0].y)};
}

SDL_Vertex Vertex(Vec2 at, SDL_Color color, UV texture) { return {{at.x, at.y}, color, {texture.u, texture.v}}; }

// The uncovered part of a filled picture, as a fan of points around the first.
std::vector<UV> FillPolygon(const DrawItem& item)
{
    float f = item.fillAmount;
    switch (item.fillMethod) {
    case FillMethod::Horizontal:
        // Origin 0 fills from the left, any other from the right: an amount of 0.25 covers u from
        // 0 to 0.25, or from 0.75 to 1.
        if (item.fillOrigin == 0)
            return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
        return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
    case FillMethod::Vertical:
        // As v grows downwards, origin 0 fills from the bottom: 0.25 covers v from 0.75 to 1.
        if (item.fillOrigin == 0)
            return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
        return {{0, 0}, {1, 0}, {1, f}, {0, f}};
    case FillMethod::Radial90: break;
    }
    // Worked out with y up (x = u, y = 1 - v): the corner, and the quarter of
    // directions from it that point into the picture.
    struct Corner {
        // The quarter starts at this angle, in degrees counter-clockwise, and spans 90.
        float x, y, from;
    };
    // Indexed by fillOrigin, which must be 0 to 3: bottom left, top left, top right, bottom right.
    static const Corner corners[4] = {{0, 0, 0}, {0, 1, 270}, {1, 1, 180}, {1, 0, 90}};
    const Corner& c = corners[item.fillOrigin];
    // A clockwise sweep begins at the quarter's far end: half filled from the bottom left, it
    // covers 45 to 90 degrees, a counter-clockwise one 0 to 45.
    float a0 = item.fillClockwise ? c.from + 90 - 90 * f : c.from;
    float a1 = item.fillClockwise ? c.from + 90 : c.from + 90 * f;
    auto rad = [](float deg) { return deg * 3.14159265f / 180; };
    // Finds where a ray from the corner leaves the picture, t being the distance to the nearest
    // side ahead. From the bottom left at 45 degrees both sides are 1.414 away, which gives the
    // top right corner. Directions almost level with a side skip the division by nearly zero.
    auto exit = [&](float deg) {
        float dx = std::cos(rad(deg)), dy = std::sin(rad(deg));
        float t = 1e9f;
        if (dx > 1e-6f)
            t = std::min(t, (1 - c.x) / dx);
        if (dx < -1e-6f)
            t = std::min(t, -c.x / dx);
        if (dy > 1e-6f)
            t = std::min(t, (1 - c.y) / dy);
        if (dy < -1e-6f)
            t = std::min(t, -c.y / dy);
        return UV{c.x + t * dx, 1 - (c.y + t * dy)};
    };
    std::vector<UV> fan{{c.x, 1 - c.y}, exit(a0)};
    // The picture's other corners that the sweep passes, in turning order.
    std::vector<std::pair<float, UV>> passed;
    for (const Corner& other : corners) {
        if (other.x == c.x && other.y == c.y)
            continue;
        float deg = std::atan2(other.y - c.y, other.x - c.x) * 180 / 3.14159265f;
        // Brings the angle into the turn that begins at c.from, so that it compares with a0 and
        // a1: for the top left corner, which starts at 270, a direction of 0 becomes 360.
        deg = c.from + std::fmod(deg - c.from + 720, 360.0f);
        // Past half, the opposite corner joins the outline, which would otherwise cut across it:
        // 0.75 counter-clockwise from the bottom left sweeps 0 to 67.5 degrees and passes the one
        // at 45.
        if (deg > a0 && deg < a1)
            passed.push_back({deg, {other.x, 1 - other.y}});
    }
    std::sort(passed.begin(), passed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [deg, p] : passed)
        fan.push_back(p);
    fan.push_back(exit(a1));
    return fan;
}

SDL_Color ToColor(const Color& c)
{
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::string& artFolder, std::ostream& err)
    : m_renderer(renderer), m_sprites(renderer, artFolder, err), m_texts(renderer, err)
{
}

void SceneRenderer::Draw(const std::vector<DrawItem>& items)
{
    SDL_SetRenderDrawColor(m_renderer, 0x0F, 0x2A, 0x3A, 0xFF);
    SDL_RenderClear(m_renderer);
    DrawItems(items, nullptr);
    m_sprites.EndFrame();
    m_texts.EndFrame();
}

void SceneRenderer::Redraw(const std::vector<DrawItem>& items, const std::vector<PixelRect>& regions)
{
    // Relies on the target still holding the last frame outside the regions, which
    // GameWindow::KeepsFrames tells.
    for (const PixelRect& r : regions) {
        SDL_Rect clip{r.x, r.y, r.width, r.height};
        SDL_RenderSetClipRect(m_renderer, &clip);
        // Must match the background in Draw, or the regions would show as patches.
        SDL_SetRenderDrawColor(m_renderer, 0x0F, 0x2A, 0x3A, 0xFF);
        SDL_RenderFillRect(m_renderer, &clip);
        DrawItems(items, &r);
    }
    // Otherwise later drawing would stay confined to the last region.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_sprites.EndFrame();
    m_texts.EndFrame();
}

std::vector<bool> SceneRenderer::Hidden(const std::vector<DrawItem>& items)
{
    // Upright pictures with no transparent pixel, drawn whole and unfaded, hide what
    // they cover; whatever lies wholly under one of them is never seen.
    std::vector<bool> hidden(items.size(), false);
    std::vector<PixelRect> covers;
    // Runs from the topmost item down, so that covers holds only pictures drawn over the current
    // one.
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        PixelRect r = DrawList::Bounds(item.quad);
        for (const PixelRect& c : covers)
            if (r.x >= c.x && r.y >= c.y && r.x + r.width <= c.x + c.width && r.y + r.height <= c.y + c.height) {
                hidden[i] = true;
                break;
            }
        // A hidden picture adds no cover, since the one hiding it already reaches further.
        if (hidden[i] || item.kind != DrawItem::Kind::Image || item.color.a < 1 || item.fillAmount < 1)
            continue;
        bool upright = std::fabs(item.quad[0].y - item.quad[1].y) < 0.5f && std::fabs(item.quad[0].x - item.quad[3].x) < 0.5f;
        // The sprite is looked up last, only for pictures that pass the cheaper tests. A 100 x 100
        // picture counts as covering 98 x 98, because Snapped may shift its edges by up to half a
        // pixel.
        if (upright && r.width * r.height >= 64 * 64 && m_sprites.Get(item.content, item.PixelSize()).opaque)
            covers.push_back({r.x + 1, r.y + 1, r.width - 2, r.height - 2});
    }
    return hidden;
}

void SceneRenderer::DrawItems(const std::vector<DrawItem>& items, const PixelRect* within)
{
    std::vector<bool> hidden = Hidden(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (hidden[i])
            continue;
        if (within) {
            PixelRect b = DrawList::Bounds(item.quad);
            // An item that only touches the region's edge is still drawn, which leaves room for
            // the shift made by Snapped.
            if (b.x > within->x + within->width || within->x > b.x + b.width || b.y > within->y + within->height ||
                within->y > b.y + b.height)
                continue;
        }
        if (item.kind == DrawItem::Kind::Image)
            DrawImage(item);
        else
            DrawText(item);
    }
}

void SceneRenderer::DrawImage(const DrawItem& item)
{
    SpriteCache::Picture picture = m_sprites.Get(item.content, item.PixelSize());
    SDL_Texture* texture = picture.texture;
    if (!texture)
        return;
    // Set at every draw, because a texture keeps the mode of its last use. Even an opaque picture
    // has to blend when it is faded.
    SDL_SetTextureBlendMode(texture, picture.opaque && item.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    PixelQuad quad = Snapped(item.quad);
    std::vector<UV> fan = item.fillAmount >= 1 ? std::vector<UV>{{0, 0}, {1, 0}, {1, 1}, {0, 1}} : FillPolygon(item);
    SDL_Color color = ToColor(item.color);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (const UV& p : fan)
        vertices.push_back(Vertex(At(quad, p), color, p));
    // All triangles share point 0: four points give 0 1 2 and 0 2 3, and a fifth adds 0 3 4. The
    // outline must be convex and in order.
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SceneRenderer::DrawText(const DrawItem& item)
{
    Vec2 box = item.PixelSize();
    const TextCache::Rendered* text = m_texts.Get(item.content, item.bold, item.fontPixels, box);
    // An empty box would make the divisions below divide by zero.
    if (!text || box.x <= 0 || box.y <= 0)
        return;
    // Centred in its box; the box turns and mirrors with its object.
    float hu = text->width / box.x / 2, hv = text->height / box.y / 2;
    // Text 50 wide in a box of 200 has hu 0.125 and spans u from 0.375 to 0.625; wider text spills
    // evenly over both sides. Snapping comes after centring, so that the text's own corner lands
    // on a whole pixel.
    PixelQuad placed = Snapped({At(item.quad, {0.5f - hu, 0.5f - hv}), At(item.quad, {0.5f + hu, 0.5f - hv}),
                                At(item.quad, {0.5f + hu, 0.5f + hv}), At(item.quad, {0.5f - hu, 0.5f + hv})});
    SDL_Color color = ToColor(item.color);
    const UV corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = Vertex(placed[i], color, corners[i]);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, text->texture, vertices, 4, indices, 6);
}

} // namespace Rillway
