// The main menu's settings button: it opens the dialog's settings sub-panel over the menu.
#pragma once

#include "platform/Component.h"

namespace Rillway {

class SettingsButton : public ComponentOf<SettingsButton> {
public:
    void Awake() override;

private:
    // As the menu's advert offer opens the dialog: the menu stays shown beneath it.
    static void OpenSettings();
};

} // namespace Rillway
