// Saves pictures as PNG files (through cairo, which the SVG renderer brings).
#pragma once

#include "frontend/PixelImage.h"

#include <optional>
#include <string>

namespace Rillway {

class PngFile {
public:
    // Answers what went wrong, naming the file, or nothing.
    static std::optional<std::string> Write(const std::string& path, const PixelImage& image);
};

} // namespace Rillway
