#include "platform/Button.h"

#include "platform/Json.h"
#include "platform/KeyNames.h"

#include <stdexcept>

namespace Rillway {

void Button::Configure(const Json& s)
{
    interactable = s.value("interactable", interactable);
    backKey = s.value("backKey", backKey);
    if (s.contains("shortcut")) {
        auto name = s["shortcut"].get<std::string>();
        shortcut = KeyNames::Parse(name);
        if (!shortcut)
            throw std::invalid_argument("shortcut \"" + name + "\" is not a key");
    }
}

bool Button::OnPointerClick()
{
    // A disabled button still covers what lies behind it.
    if (interactable)
        Invoke();
    return true;
}

void Button::Invoke()
{
    // A listener may add or remove listeners; run the ones present now.
    auto listeners = m_listeners;
    for (auto& listener : listeners)
        listener();
}

} // namespace Rillway
