/*
 * Draws a list of image items and a water route into a PNG or SVG file. Write checks the name and
 * frame, picks one of two drawing functions by the ending, and saves the bytes only when the whole
 * picture is done. The PNG way renders each sprite through librsvg onto a cairo surface; the SVG
 * way hands the same items and strokes to SvgPictureWriter. Failures travel up as an optional
 * message, so a filled optional means failure and an empty one success.
 */
#include "app/gen/ArtPicture.h"

#include "app/gen/ImagePlacement.h"
#include "app/gen/SvgPictureWriter.h"
#include "platform/CairoDeleters.h"
#include "platform/DiskFileText.h"
#include "platform/Resources.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

namespace Rillway {

namespace {

// The stream of water, drawn in this order: the art's water as its body, and
// its light crest along the middle, this share of its width.
struct Stroke {
    Color colour;
    float share;
};
// Order matters, as the later stroke covers the earlier: for a route 10 wide, the body is drawn 10
// wide and then the crest 3 wide on top.
constexpr Stroke kStream[] = {{{0x35 / 255.0f, 0xB6 / 255.0f, 0xF0 / 255.0f}, 1},
                              {{0xA8 / 255.0f, 0xE6 / 255.0f, 0xFF / 255.0f}, 0.3f}};

using Handle = std::unique_ptr<RsvgHandle, RsvgHandleFree>;

// Takes unsigned char because std::tolower is undefined for negative values, which a plain char
// beyond ASCII can be.
std::string Lower(std::string pText)
{
    std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return std::tolower(c); });
    return pText;
}

bool EndsWith(const std::string& pText, const std::string& pEnd)
{
    // The size test comes first, or the subtraction would wrap for a text shorter than the ending.
    return pText.size() >= pEnd.size() && pText.compare(pText.size() - pEnd.size(), pEnd.size(), pEnd) == 0;
}

// The callback through which cairo hands over the PNG. It is called with one piece after another,
// so it must append and not assign.
cairo_status_t AppendTo(void* pBytes, const unsigned char* pData, unsigned int pLength)
{
    static_cast<std::string*>(pBytes)->append(reinterpret_cast<const char*>(pData), pLength);
    return CAIRO_STATUS_SUCCESS;
}

std::string ArtPath(const std::string& pSprite) { return Resources::DataDir() + "/art/" + pSprite + ".svg"; }

// The art file of each sprite, read once.
class ArtFiles {
public:
    // Null, with pError set, for a sprite whose file cannot be read.
    RsvgHandle* Get(const std::string& pSprite, std::string& pError)
    {
        // The map owns the handles, so the pointer answered is good only as long as this ArtFiles
        // lives.
        auto found = m_handles.find(pSprite);
        if (found != m_handles.end())
            return found->second.get();
        const std::string path = ArtPath(pSprite);
        GError* raw = nullptr;
        Handle handle(rsvg_handle_new_from_file(path.c_str(), &raw));
        // Takes over the error, if there is one, so that it is freed on each way out.
        std::unique_ptr<GError, GErrorFree> failure(raw);
        if (!handle) {
            pError = path + ": " + (failure ? failure->message : "cannot be read");
            return nullptr;
        }
        return m_handles.emplace(pSprite, std::move(handle)).first->second.get();
    }

private:
    std::map<std::string, Handle> m_handles;
};

// One image, its picture fitted to the item's quad as the window fits it:
// drawn upright at its size first, as librsvg's filters need, then turned into place.
std::optional<std::string> DrawImage(cairo_t* pCairo, const DrawItem& pItem, RsvgHandle* pArt)
{
    const Vec2 size = pItem.PixelSize();
    // An item without area is skipped as a success, not reported as a failure.
    if (size.x <= 0 || size.y <= 0)
        return std::nullopt;
    const cairo_rectangle_t extents{0, 0, size.x, size.y};
    // A recording surface keeps drawing operations rather than pixels, so turning or scaling the
    // sprite afterwards does not resample a finished bitmap.
    std::unique_ptr<cairo_surface_t, CairoSurfaceFree> upright(
        cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    {
        std::unique_ptr<cairo_t, CairoFree> art(cairo_create(upright.get()));
        const RsvgRectangle viewport{0, 0, size.x, size.y};
        GError* raw = nullptr;
        const bool drawn = rsvg_handle_render_document(pArt, art.get(), &viewport, &raw);
        std::unique_ptr<GError, GErrorFree> failure(raw);
        if (!drawn)
            return pItem.content + ": " + (failure ? failure->message : "cannot be drawn");
    }
    std::unique_ptr<cairo_pattern_t, CairoPatternFree> picture(cairo_pattern_create_for_surface(upright.get()));
    const ImagePlacement p = ImagePlacement::Of(pItem);
    cairo_save(pCairo);
    cairo_matrix_t placement;
    // cairo takes the matrix by columns: xx, yx, then xy, yy, then the offset. Swapping the middle
    // two would turn sprites the wrong way.
    cairo_matrix_init(&placement, p.xx, p.yx, p.xy, p.yy, p.x0, p.y0);
    // Adds to the matrix already set, so the shift by the frame's corner made in DrawPng still
    // holds.
    cairo_transform(pCairo, &placement);
    const Color& c = pItem.color;
    // A white tint would change nothing, so the group is made only when some channel is below 1.
    if (c.r < 1 || c.g < 1 || c.b < 1) {
        // The tint multiplies the picture where it is drawn and nowhere else.
        cairo_push_group(pCairo);
        cairo_set_source(pCairo, picture.get());
        cairo_paint(pCairo);
        // For an opaque pixel, a channel of 0.8 under a tint of 0.5 becomes 0.4. The mask is the
        // picture itself, which keeps the tint off its transparent parts.
        cairo_set_operator(pCairo, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(pCairo, c.r, c.g, c.b);
        cairo_mask(pCairo, picture.get());
        // Popping the group also restores the state saved by the push, so the multiply operator
        // does not reach the paint below. The old pattern is released only after the group that
        // used it is finished.
        picture.reset(cairo_pop_group(pCairo));
    }
    cairo_set_source(pCairo, picture.get());
    // Opacity is applied once, to the tinted result as a whole, and clamped to 0 to 1.
    cairo_paint_with_alpha(pCairo, std::clamp(c.a, 0.0f, 1.0f));
    cairo_restore(pCairo);
    return std::nullopt;
}

void DrawRoute(cairo_t* pCairo, const std::vector<Vec2>& pRoute, float pWidth)
{
    // A single point makes no line, so nothing is drawn for it.
    if (pRoute.size() < 2)
        return;
    cairo_save(pCairo);
    cairo_set_line_cap(pCairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(pCairo, CAIRO_LINE_JOIN_ROUND);
    // Each stroke follows the whole route before the next begins; drawn piece by piece, a later
    // piece of the body would cover the crest of an earlier one.
    for (const Stroke& stroke : kStream) {
        cairo_new_path(pCairo);
        cairo_move_to(pCairo, pRoute.front().x, pRoute.front().y);
        for (std::size_t i = 1; i < pRoute.size(); ++i)
            cairo_line_to(pCairo, pRoute[i].x, pRoute[i].y);
        cairo_set_source_rgb(pCairo, stroke.colour.r, stroke.colour.g, stroke.colour.b);
        cairo_set_line_width(pCairo, pWidth * stroke.share);
        cairo_stroke(pCairo);
    }
    cairo_restore(pCairo);
}

// The picture as PNG bytes in pBytes, drawn with cairo; answers what went wrong, or nothing.
std::optional<std::string> DrawPng(const PixelRect& pFrame, const std::vector<DrawItem>& pItems,
                                   const std::vector<Vec2>& pRoute, float pRouteWidth, std::string& pBytes)
{
    std::unique_ptr<cairo_surface_t, CairoSurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pFrame.width, pFrame.height));
    {
        std::unique_ptr<cairo_t, CairoFree> cairo(cairo_create(surface.get()));
        // Moves the frame's corner to pixel 0,0: with pFrame.x at 100, a point at x 130 lands in
        // column 30.
        cairo_translate(cairo.get(), -pFrame.x, -pFrame.y);
        ArtFiles art;
        for (const DrawItem& item : pItems) {
            if (item.kind != DrawItem::Kind::Image)
                continue;
            std::string error;
            RsvgHandle* handle = art.Get(item.content, error);
            if (!handle)
                return error;
            if (std::optional<std::string> failed = DrawImage(cairo.get(), item, handle))
                return failed;
        }
        DrawRoute(cairo.get(), pRoute, pRouteWidth);
        // cairo objects keep their first error and ignore later calls, so this one test also
        // covers a surface that could not be made and the drawing steps before it.
        if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS)
            return cairo_status_to_string(cairo_status(cairo.get()));
    }
    if (cairo_surface_write_to_png_stream(surface.get(), AppendTo, &pBytes) != CAIRO_STATUS_SUCCESS)
        return "cannot be made into a PNG";
    return std::nullopt;
}

// The picture as an SVG document of our own in pBytes, not cairo's: its SVG
// surface keeps the snapshots it takes of the art's groups and never frees them.
std::optional<std::string> DrawSvg(const PixelRect& pFrame, const std::vector<DrawItem>& pItems,
                                   const std::vector<Vec2>& pRoute, float pRouteWidth, std::string& pBytes)
{
    SvgPictureWriter picture(pFrame);
    for (const DrawItem& item : pItems)
        if (item.kind == DrawItem::Kind::Image)
            if (std::optional<std::string> failed = picture.AddImage(item, ArtPath(item.content)))
                return failed;
    // Uses the same strokes as DrawRoute, after the images, so the water lies on top in both
    // formats.
    for (const Stroke& stroke : kStream)
        picture.AddLine(pRoute, pRouteWidth * stroke.share, stroke.colour);
    pBytes = picture.Text();
    return std::nullopt;
}

} // namespace

bool ArtPicture::IsPicturePath(const std::string& pPath)
{
    const std::string lower = Lower(pPath);
    return EndsWith(lower, ".png") || EndsWith(lower, ".svg");
}

std::optional<std::string> ArtPicture::Write(const std::string& pPath, const PixelRect& pFrame,
                                             const std::vector<DrawItem>& pItems, const std::vector<Vec2>& pRoute,
                                             float pRouteWidth)
{
    if (!IsPicturePath(pPath))
        return pPath + ": a picture's name ends in .png or .svg";
    if (pFrame.width <= 0 || pFrame.height <= 0)
        return pPath + ": nothing to draw";
    std::string bytes;
    const bool svg = EndsWith(Lower(pPath), ".svg");
    // Both functions share one signature, so the ending only chooses which is called. They fill
    // `bytes` in memory, and a failed drawing returns before the file at pPath is touched.
    if (std::optional<std::string> failed = (svg ? DrawSvg : DrawPng)(pFrame, pItems, pRoute, pRouteWidth, bytes))
        return pPath + ": " + *failed;
    DiskFileText files;
    if (!files.WriteAllText(pPath, bytes))
        return pPath + ": cannot be written: " + files.LastError();
    return std::nullopt;
}

} // namespace Rillway
