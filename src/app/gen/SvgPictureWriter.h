// A picture as an SVG document of our own writing, vector art all through:
// each art file it draws is in it once, inlined as a symbol, and each image
// is a use of that symbol placed on its quad.
#pragma once

#include "platform/DrawList.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Rillway {

class SvgPictureWriter {
public:
    // The picture shows pFrame, one unit a pixel.
    explicit SvgPictureWriter(const PixelRect& pFrame);

    // Draws pItem's image from the art file at pArtPath as the PNG pictures draw
    // it: fitted to its pixel size as the art's own document asks (its viewBox
    // and preserveAspectRatio), placed on its quad, multiplied by its colour's
    // tint and faded by its alpha. An item of no size draws nothing. Answers
    // what is wrong with the art file, naming it, or nothing.
    std::optional<std::string> AddImage(const DrawItem& pItem, const std::string& pArtPath);
    // An opaque line in pColour's red, green and blue, pWidth wide, through
    // pPoints, with round caps and joins; fewer than two points draw nothing.
    void AddLine(const std::vector<Vec2>& pPoints, float pWidth, const Color& pColour);

    std::string Text() const;

private:
    // The id of the symbol of the art at pArtPath, inlined on its first use;
    // nothing, with pError set, for art that cannot be.
    std::optional<std::string> Symbol(const std::string& pArtPath, std::string& pError);
    // The id of the filter that multiplies by pTint a picture pSize large.
    std::string Tint(const Color& pTint, const Vec2& pSize);

    PixelRect m_frame;
    std::map<std::string, std::string> m_symbols;
    std::map<std::tuple<float, float, float, float, float>, std::string> m_tints;
    std::string m_defs;
    std::string m_body;
};

} // namespace Rillway
