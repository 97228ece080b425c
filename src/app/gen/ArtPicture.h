// Pictures drawn with the game's SVG art, with no window: a draw list placed in
// pixels, and a route drawn over it as a stream of water. A PNG is drawn by
// librsvg on cairo; an SVG picture is vector art that holds the art itself.
#pragma once

#include "platform/DrawList.h"
#include "platform/IScreen.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class ArtPicture {
public:
    // Whether pPath names a picture Write can make: it ends in .png or .svg.
    static bool IsPicturePath(const std::string& pPath);

    // Draws the images of pItems in order, the part within pFrame, and then,
    // when given, pRoute: a line of water pRouteWidth wide through its points.
    // The picture is PNG or SVG by the path's ending, and takes the place of
    // any file there only once it is whole. Text items are not drawn; the
    // images are drawn whole, with their colour's tint and alpha. Answers
    // what went wrong, naming the file, or nothing.
    static std::optional<std::string> Write(const std::string& pPath, const PixelRect& pFrame,
                                            const std::vector<DrawItem>& pItems, const std::vector<Vec2>& pRoute,
                                            float pRouteWidth);
};

} // namespace Rillway
