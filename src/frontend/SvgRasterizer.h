// Turns the game's SVG art into pixels at the size it is drawn (librsvg).
#pragma once

#include "frontend/PixelImage.h"

#include <optional>
#include <string>

namespace Rillway {

class SvgRasterizer {
public:
    // The picture fitted into width x height as the file's own aspect rules say;
    // `error` names the file and what is wrong when it cannot be drawn.
    static std::optional<PixelImage> Rasterize(const std::string& path, int width, int height, std::string& error);
};

} // namespace Rillway
