// The game board panel. Its screen is built on this lifecycle.
#pragma once

#include "shell/PanelManager.h"

namespace Rillway {

class RillwayGamePanelManager : public PanelManager<RillwayGamePanelManager> {
public:
    static constexpr const char* kClassName = "RillwayGamePanelManager";
};

} // namespace Rillway
