// Pictures the game wrote, as pixels to look at: a PNG read back, or an SVG
// document drawn by librsvg at its own size.
#pragma once

#include <cstdint>
#include <string>

namespace Rillway::Testing {

struct Picture {
    int width = 0, height = 0;
    // 0xRRGGBB of the pixel at (x, y), premultiplied by its alpha and alpha left out.
    std::uint32_t At(double pX, double pY) const;
    int AlphaAt(double pX, double pY) const;

    std::string m_data;
    int m_stride = 0;
};

// An empty picture when the file is no PNG.
Picture ReadPng(const std::string& pPath);
// An empty picture when librsvg cannot read or draw the document.
Picture RenderSvg(const std::string& pDocument);

// Whether two pixels' channels are each within pTolerance of the other's.
bool Near(std::uint32_t pA, std::uint32_t pB, int pTolerance);

} // namespace Rillway::Testing
