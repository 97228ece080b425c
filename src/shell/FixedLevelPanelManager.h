// The chapter grid of sixteen fixed levels. Its screen is built on this lifecycle.
#pragma once

#include "shell/PanelManager.h"

namespace Rillway {

class FixedLevelPanelManager : public PanelManager<FixedLevelPanelManager> {
public:
    static constexpr const char* kClassName = "FixedLevelPanelManager";
};

} // namespace Rillway
