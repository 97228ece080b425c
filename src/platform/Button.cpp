#include "platform/Button.h"

#include "platform/Json.h"

namespace Rillway {

void Button::Configure(const Json& s)
{
    interactable = s.value("interactable", interactable);
    backKey = s.value("backKey", backKey);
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
