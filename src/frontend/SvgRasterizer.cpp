/*
 * Loads an SVG with librsvg, draws it through cairo into an in-memory surface of the requested
 * size, and copies that out as tightly packed ARGB pixels with straight alpha. Cairo keeps colours
 * multiplied by their alpha, so each pixel is divided back during the copy. A bad size, an
 * unreadable file or a failed drawing gives no image and fills in the error text.
 */
#include "frontend/SvgRasterizer.h"

#include "platform/CairoDeleters.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace Rillway {

namespace {

std::uint32_t Unpremultiplied(std::uint32_t p)
{
    std::uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    // Divides by alpha with rounding to nearest: a stored 64 under alpha 128 gives (64 * 255 + 64)
    // / 128 = 128. The cap keeps a channel larger than its alpha from spilling into the next byte.
    auto channel = [&](int shift) {
        std::uint32_t v = (p >> shift) & 0xFF;
        return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

std::optional<PixelImage> SvgRasterizer::Rasterize(const std::string& path, int width, int height,
                                                    std::string& error)
{
    if (width <= 0 || height <= 0) {
        error = path + ": nothing to draw at " + std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    GError* raw = nullptr;
    std::unique_ptr<RsvgHandle, RsvgHandleFree> handle(rsvg_handle_new_from_file(path.c_str(), &raw));
    std::unique_ptr<GError, GErrorFree> failure(raw);
    if (!handle) {
        error = path + ": " + (failure ? failure->message : "cannot be read");
        return std::nullopt;
    }
    std::unique_ptr<cairo_surface_t, CairoSurfaceFree> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, CairoFree> cr(cairo_create(surface.get()));
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // GLib wants the error pointer null on entry, which it still is after a successful load; on
    // failure the new error passes to the smart pointer, which frees it.
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &raw)) {
        failure.reset(raw);
        error = path + ": " + (failure ? failure->message : "cannot be drawn");
        return std::nullopt;
    }
    // Cairo may hold back drawing until flushed, so this must come before the pixels are read
    // directly.
    cairo_surface_flush(surface.get());

    PixelImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so rows are found by byte offset.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<std::size_t>(y) * width + x] = Unpremultiplied(row[x]);
    }
    return image;
}

} // namespace Rillway
