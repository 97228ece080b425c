#include "platform/Text.h"

#include "platform/Json.h"
#include "platform/JsonFields.h"

namespace Rillway {

void Text::Configure(const Json& s)
{
    text = s.value("text", text);
    fontSize = s.value("fontSize", fontSize);
    if (s.contains("color"))
        color = ReadColor(s["color"]);
    bold = s.value("bold", bold);
    enabled = s.value("enabled", enabled);
}

} // namespace Rillway
