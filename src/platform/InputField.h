// A text entry box: its text, as the scene gives it and the player types it.
#pragma once

#include "platform/Component.h"
#include "platform/IPointerClickHandler.h"

#include <string>

namespace Rillway {

class InputField : public ComponentOf<InputField>, public IPointerClickHandler {
public:
    void Configure(const Json& settings) override;
    // A tap focuses the field.
    bool OnPointerClick() override { return true; }

    std::string text;
};

} // namespace Rillway
