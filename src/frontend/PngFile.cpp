/*
 * Encodes a picture as PNG in memory through cairo, then writes the bytes to disk in one go. The
 * pixels are premultiplied on their way into a cairo surface, and cairo hands the encoded data to
 * AppendTo piece by piece.
 */
#include "frontend/PngFile.h"

#include "platform/CairoDeleters.h"
#include "platform/DiskFileText.h"

#include <cairo.h>

#include <memory>

namespace Rillway {

namespace {

// Cairo's ARGB32 holds colours already multiplied by alpha. Adding 127 rounds to the nearest:
// 0x80FF0000 becomes 0x80800000, as (255 * 128 + 127) / 255 is 128.
std::uint32_t Premultiplied(std::uint32_t p)
{
    std::uint32_t a = p >> 24;
    if (a == 255)
        return p;
    auto channel = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

cairo_status_t AppendTo(void* pText, const unsigned char* pData, unsigned int pLength)
{
    static_cast<std::string*>(pText)->append(reinterpret_cast<const char*>(pData), pLength);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

std::optional<std::string> PngFile::Write(const std::string& path, const PixelImage& image)
{
    std::unique_ptr<cairo_surface_t, CairoSurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return path + ": cannot make a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows may be padded, so each starts at a multiple of the stride, not of the width.
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            row[x] = Premultiplied(image.At(x, y));
    }
    // Cairo must be told of pixels written behind its back before it reads the surface again.
    cairo_surface_mark_dirty(surface.get());
    // Encoded in memory and written as every file is, so that a failed shot
    // leaves an older picture of that name as it was.
    std::string png;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), AppendTo, &png);
    if (status != CAIRO_STATUS_SUCCESS)
        return path + ": cannot be written (" + cairo_status_to_string(status) + ")";
    DiskFileText files;
    if (!files.WriteAllText(path, png))
        return path + ": cannot be written (" + files.LastError() + ")";
    return std::nullopt;
}

} // namespace Rillway
