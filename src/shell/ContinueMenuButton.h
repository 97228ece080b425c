// The main menu's continue button: shown while a level is saved, it resumes that level.
#pragma once

#include "platform/Component.h"

#include <string>

namespace Rillway {

class GameObject;

class ContinueMenuButton : public ComponentOf<ContinueMenuButton> {
public:
    static constexpr const char* kClassName = "ContinueMenuButton";

    // {"button": path of the button below this object}
    void Configure(const Json& settings) override;
    void Start() override;
    // Every showing of the menu asks again: a level may have been saved, won or
    // dropped since.
    void OnEnable() override;

private:
    GameObject* ButtonObject() const;
    std::string m_buttonPath = "ContinueButton";
};

} // namespace Rillway
