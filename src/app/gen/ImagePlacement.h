// Where a picture goes: the affine that takes an image, drawn upright at its
// pixel size, onto its item's quad, turned and mirrored with it. The PNG and
// the SVG pictures place their images by the same one.
#pragma once

#include "platform/DrawList.h"

namespace Rillway {

struct ImagePlacement {
    // x' = xx x + xy y + x0 and y' = yx x + yy y + y0: cairo's order, and SVG's matrix(xx yx xy yy x0 y0).
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    // For an item whose PixelSize is above zero both ways.
    static ImagePlacement Of(const DrawItem& pItem);
};

} // namespace Rillway
