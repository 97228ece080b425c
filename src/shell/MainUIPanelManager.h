// The main menu, the first entry of the panel stack.
#pragma once

#include "platform/PanelManager.h"

namespace Rillway {

class MainUIPanelManager : public PanelManager<MainUIPanelManager> {
public:
    static constexpr const char* kClassName = "MainUIPanelManager";

    void Init() override;
};

} // namespace Rillway
