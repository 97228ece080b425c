// The daily challenge list: the daily-mode flag and the start of a daily level.
#pragma once

#include "platform/PanelManager.h"

namespace Rillway {

class DailyChallengePanelManager : public PanelManager<DailyChallengePanelManager> {
public:
    static constexpr const char* kClassName = "DailyChallengePanelManager";

    // True while the player is in the daily challenge.
    bool m_isNowAutoMode = false;
    // The daily level being played and the coins its first win pays.
    int m_currDailyChallengeLevel = 1;
    int m_currRewardCoins = 10;

    // What a tap on an open daily level does: the board opens with level L of that day.
    void PlayDailyLevel(int pLevel, int pDay);
};

} // namespace Rillway
