/*
 * Brings PNG files and SVG documents to the same form: both become a cairo surface, whose bytes
 * PixelsOf copies into a Picture that outlives it. The pixel readers then work on that copy.
 * Failure to load or draw gives a picture of size zero, so check the size before reading a pixel.
 */
#include "support/Picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace Rillway::Testing {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Picture PixelsOf(cairo_surface_t* pSurface)
{
    Picture picture;
    // Cairo reports a failed load through the surface's status, not a null pointer.
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
        return picture;
    // Finishes pending drawing before the bytes are read directly.
    cairo_surface_flush(pSurface);
    picture.width = cairo_image_surface_get_width(pSurface);
    picture.height = cairo_image_surface_get_height(pSurface);
    // A row may be padded beyond its pixels, so rows are found by stride, not by width.
    picture.m_stride = cairo_image_surface_get_stride(pSurface);
    picture.m_data.assign(reinterpret_cast<const char*>(cairo_image_surface_get_data(pSurface)),
                          static_cast<size_t>(picture.m_stride) * static_cast<size_t>(picture.height));
    return picture;
}

} // namespace

// Coordinates are cut to whole pixels, so (2.7, 1.2) reads column 2 of row 1. They are not checked
// and must lie inside the picture. The mask drops the alpha byte at the top.
std::uint32_t Picture::At(double pX, double pY) const
{
    const auto* row = reinterpret_cast<const std::uint32_t*>(m_data.data() + static_cast<int>(pY) * m_stride);
    return row[static_cast<int>(pX)] & 0xFFFFFF;
}

int Picture::AlphaAt(double pX, double pY) const
{
    const auto* row = reinterpret_cast<const std::uint32_t*>(m_data.data() + static_cast<int>(pY) * m_stride);
    return static_cast<int>(row[static_cast<int>(pX)] >> 24);
}

Picture ReadPng(const std::string& pPath)
{
    Surface surface(cairo_image_surface_create_from_png(pPath.c_str()), cairo_surface_destroy);
    return PixelsOf(surface.get());
}

Picture RenderSvg(const std::string& pDocument)
{
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(pDocument.data()), pDocument.size(), &error),
        g_object_unref);
    if (error)
        g_error_free(error);
    double width = 0, height = 0;
    // A document that gives no size in pixels ends here too.
    if (!handle || !rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height))
        return {};
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width)),
                                               static_cast<int>(std::lround(height))),
                    cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    // The drawing area keeps the exact size, while the surface is rounded to whole pixels.
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error)) {
        g_error_free(error);
        return {};
    }
    return PixelsOf(surface.get());
}

bool Near(std::uint32_t pA, std::uint32_t pB, int pTolerance)
{
    // Compares the three colour bytes and leaves out the top one. The casts to int let a
    // difference go negative instead of wrapping: 0x10 against 0x12 is 2 apart either way round.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((pA >> shift) & 0xFF) - static_cast<int>((pB >> shift) & 0xFF)) > pTolerance)
            return false;
    return true;
}

} // namespace Rillway::Testing
