// The in-game HUD over the board. Its screen is built on this lifecycle.
#pragma once

#include "shell/PanelManager.h"

namespace Rillway {

class BattleUIPanelManager : public PanelManager<BattleUIPanelManager> {
public:
    static constexpr const char* kClassName = "BattleUIPanelManager";
};

} // namespace Rillway
