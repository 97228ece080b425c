/*
 * Keeps a UI text as either a caption, with key and args that the scene's captions apply, or plain
 * text with an empty key.
 */
#include "platform/Text.h"

#include "platform/Captions.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/JsonFields.h"
#include "platform/Scene.h"

#include <stdexcept>

namespace Rillway {

void Text::Configure(const Json& s)
{
    // Each field falls back to its present value, so settings change only what they name.
    text = s.value("text", text);
    key = s.value("key", key);
    if (s.contains("args")) {
        if (!s["args"].is_object())
            throw std::invalid_argument("expected \"args\" as an object of texts by placeholder, found " +
                                        s["args"].dump());
        // Args are replaced as a whole, not merged, and only once their type is known to be right.
        args.clear();
        for (const auto& [name, value] : s["args"].items())
            args.emplace_back(name, value.get<std::string>());
    }
    fontSize = s.value("fontSize", fontSize);
    if (s.contains("color"))
        color = ReadColor(s["color"]);
    bold = s.value("bold", bold);
    enabled = s.value("enabled", enabled);
}

void Text::SetCaption(std::string pKey, CaptionArgs pArgs)
{
    key = std::move(pKey);
    // Key and args must be set before Apply, which is handed this object.
    args = std::move(pArgs);
    // Out of a scene, the caption waits for the one it enters.
    if (Scene* scene = gameObject() ? gameObject()->SceneOf() : nullptr)
        scene->captions().Apply(*this);
}

void Text::SetText(std::string pText)
{
    key.clear();
    args.clear();
    text = std::move(pText);
}

} // namespace Rillway
