// An on/off control; a tap flips it and tells the listeners.
#pragma once

#include "platform/Component.h"
#include "platform/IPointerClickHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace Rillway {

class Toggle : public ComponentOf<Toggle>, public IPointerClickHandler {
public:
    void Configure(const Json& settings) override;
    void Awake() override { ShowGraphic(); }
    bool OnPointerClick() override;

    void AddListener(std::function<void(bool)> listener) { m_listeners.push_back(std::move(listener)); }
    // Sets the state and tells the listeners when it changed.
    void SetIsOn(bool value);

    bool isOn = false;
    bool interactable = true;
    // The child (a slash path) shown exactly while the toggle is on; none when empty.
    std::string graphic;

private:
    void ShowGraphic();

    std::vector<std::function<void(bool)>> m_listeners;
};

} // namespace Rillway
