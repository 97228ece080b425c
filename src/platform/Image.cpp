/*
 * Reads a picture's settings from JSON and can size its object to the picture. Configure changes
 * only what the JSON names, so it can be applied over earlier values.
 */
#include "platform/Image.h"

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/JsonFields.h"

#include <stdexcept>

namespace Rillway {

namespace {
FillMethod ReadFillMethod(const std::string& name)
{
    if (name == "horizontal")
        return FillMethod::Horizontal;
    if (name == "vertical")
        return FillMethod::Vertical;
    if (name == "radial90")
        return FillMethod::Radial90;
    // An unknown name throws rather than falling back to a default.
    throw std::invalid_argument("fillMethod \"" + name + "\" is not horizontal, vertical or radial90");
}
} // namespace

void Image::Configure(const Json& s)
{
    sprite = s.value("sprite", sprite);
    if (s.contains("color"))
        color = ReadColor(s["color"]);
    fillAmount = s.value("fillAmount", fillAmount);
    if (s.contains("fillMethod"))
        fillMethod = ReadFillMethod(s["fillMethod"].get<std::string>());
    fillOrigin = s.value("fillOrigin", fillOrigin);
    // Checked after the method is read, since the method sets the range: 0 to 3 for Radial90,
    // otherwise 0 to 1. An origin of 3 kept from before therefore throws if only the method
    // changes to horizontal.
    if (fillOrigin < 0 || fillOrigin > (fillMethod == FillMethod::Radial90 ? 3 : 1))
        throw std::invalid_argument("fillOrigin " + std::to_string(fillOrigin) + " does not name an edge or corner");
    fillClockwise = s.value("fillClockwise", fillClockwise);
    enabled = s.value("enabled", enabled);
    raycastTarget = s.value("raycastTarget", raycastTarget);
    if (s.contains("nativeSize"))
        nativeSize = ReadVec2(s["nativeSize"]);
}

void Image::SetNativeSize()
{
    // With no positive side known, the object keeps its present size.
    if (gameObject() && (nativeSize.x > 0 || nativeSize.y > 0))
        gameObject()->size = nativeSize;
}

} // namespace Rillway
