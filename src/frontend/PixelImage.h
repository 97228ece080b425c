// A picture in memory: rows of 0xAARRGGBB pixels, alpha not premultiplied.
#pragma once

#include <cstdint>
#include <vector>

namespace Rillway {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace Rillway
