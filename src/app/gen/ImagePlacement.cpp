/*
 * Divides the quad's edges from corner 0 by the item's pixel size, which gives the affine's
 * columns.
 */
#include "app/gen/ImagePlacement.h"

namespace Rillway {

ImagePlacement ImagePlacement::Of(const DrawItem& pItem)
{
    const Vec2 size = pItem.PixelSize();
    const PixelQuad& q = pItem.quad;
    return {(q[1].x - q[0].x) / size.x, (q[1].y - q[0].y) / size.x, (q[3].x - q[0].x) / size.y,
            (q[3].y - q[0].y) / size.y, q[0].x, q[0].y};
}

} // namespace Rillway
