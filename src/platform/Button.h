// A tappable control with click listeners.
#pragma once

#include "platform/Component.h"
#include "platform/IPointerClickHandler.h"
#include "platform/Key.h"

#include <functional>
#include <optional>
#include <vector>

namespace Rillway {

class Button : public ComponentOf<Button>, public IPointerClickHandler {
public:
    void Configure(const Json& settings) override;
    bool OnPointerClick() override;

    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    // Runs the listeners as a tap would, whatever `interactable` says.
    void Invoke();

    bool interactable = true;
    // The back key of the keyboard or the phone presses this button while it is shown.
    bool backKey = false;
    // A key of the keyboard that presses this button while it is shown ("H").
    std::optional<Key> shortcut;

private:
    std::vector<std::function<void()>> m_listeners;
};

} // namespace Rillway
