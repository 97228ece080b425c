// A text entry box; the text is set by the player's typing (or by the driver).
#pragma once

#include "platform/Component.h"
#include "platform/IPointerClickHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace Rillway {

class InputField : public ComponentOf<InputField>, public IPointerClickHandler {
public:
    void Configure(const Json& settings) override;
    // A tap focuses the field; typing goes through SetText.
    bool OnPointerClick() override { return true; }

    void AddEndEditListener(std::function<void(const std::string&)> listener)
    {
        m_listeners.push_back(std::move(listener));
    }
    // Replaces the text as finished typing does and tells the listeners.
    void SetText(const std::string& value);

    std::string text;

private:
    std::vector<std::function<void(const std::string&)>> m_listeners;
};

} // namespace Rillway
