// The level-complete screen. Its screen is built on this lifecycle.
#pragma once

#include "platform/PanelManager.h"

namespace Rillway {

class ScoreUIPanelManager : public PanelManager<ScoreUIPanelManager> {
public:
    static constexpr const char* kClassName = "ScoreUIPanelManager";
};

} // namespace Rillway
