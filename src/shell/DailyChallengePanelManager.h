// The daily challenge list; for now it holds the daily-mode flag the shell branches on.
#pragma once

#include "shell/PanelManager.h"

namespace Rillway {

class DailyChallengePanelManager : public PanelManager<DailyChallengePanelManager> {
public:
    static constexpr const char* kClassName = "DailyChallengePanelManager";

    // True while the player is in the daily challenge.
    bool m_isNowAutoMode = false;
};

} // namespace Rillway
