#include "platform/Image.h"

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/JsonFields.h"

namespace Rillway {

void Image::Configure(const Json& s)
{
    sprite = s.value("sprite", sprite);
    if (s.contains("color"))
        color = ReadColor(s["color"]);
    fillAmount = s.value("fillAmount", fillAmount);
    enabled = s.value("enabled", enabled);
    raycastTarget = s.value("raycastTarget", raycastTarget);
    if (s.contains("nativeSize"))
        nativeSize = ReadVec2(s["nativeSize"]);
}

void Image::SetNativeSize()
{
    if (gameObject() && (nativeSize.x > 0 || nativeSize.y > 0))
        gameObject()->size = nativeSize;
}

} // namespace Rillway
