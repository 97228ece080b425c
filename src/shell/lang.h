// The caption switch of the main menu: English or Turkish captions on the play and
// exit controls, and the exit control itself.
#pragma once

#include "platform/Component.h"

namespace Rillway {

class lang : public ComponentOf<lang> {
public:
    static constexpr const char* kClassName = "lang";

    // Binds the language and exit controls of its object ("enBut", "trBut", "exitt").
    void Start() override;
    // Puts the captions "d1t" and "d2t" in the stored language.
    void Update(float dt) override;

    void enger();
    void turker();
    void exitbutton();
};

} // namespace Rillway
