/*
 * Flips a stored on/off state, shows or hides an optional child to match, then tells the
 * listeners.
 */
#include "platform/Toggle.h"

#include "platform/GameObject.h"
#include "platform/Json.h"

namespace Rillway {

void Toggle::Configure(const Json& s)
{
    isOn = s.value("isOn", isOn);
    interactable = s.value("interactable", interactable);
    graphic = s.value("graphic", graphic);
}

void Toggle::ShowGraphic()
{
    if (graphic.empty() || !gameObject())
        return;
    if (GameObject* shown = gameObject()->Find(graphic))
        shown->SetActive(isOn);
}

bool Toggle::OnPointerClick()
{
    if (interactable)
        SetIsOn(!isOn);
    return true;
}

void Toggle::SetIsOn(bool value)
{
    if (isOn == value)
        return;
    isOn = value;
    ShowGraphic();
    // The loop runs over a copy, so a listener that adds another one here cannot invalidate it.
    auto listeners = m_listeners;
    for (auto& listener : listeners)
        listener(isOn);
}

} // namespace Rillway
