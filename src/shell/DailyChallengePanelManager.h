// The daily challenge list: five levels a day, each opened by winning the one
// before it and paid once a day; also the game-wide daily-mode flag.
#pragma once

#include "platform/GameObject.h"
#include "platform/PanelManager.h"

#include <string>
#include <vector>

namespace Rillway {

class DailyChallengePanelManager : public PanelManager<DailyChallengePanelManager> {
public:
    static constexpr const char* kClassName = "DailyChallengePanelManager";

    // Builds the list from the day's results.
    void Init() override;
    void FindView() override;
    // Every cell's tap target, once.
    void AddEventListener() override;

    // The day's results from the profile, and back.
    void GetMyChallengeResult();
    void ConcatResults();
    // True when level `pLevel`'s reward must not be paid.
    bool CheckIfAlreadyGetCoins(int pLevel) const;
    // Whether every level of the day is won once level pLevel is.
    bool AllWonWith(int pLevel) const;
    // Advances the highest level won in sequence when the current level is the next one.
    void CheckIfUpgradeMaxLevel();
    // Records a win of the current level and opens the next.
    void UpdateMyChallengeResult(int pStars);
    // Counts the day towards the daily streak once every level of it is won.
    void RecordDayIfComplete() const;
    // What a tap on an open daily level does: the board opens with level L of that day.
    void PlayDailyLevel(int pLevel, int pDay);

    // True while the player is in the daily challenge.
    bool m_isNowAutoMode = false;
    // The list's content; its n-th child is the cell of level n.
    GameObject* m_scrollView = nullptr;
    // One entry per level: "n,0" locked, "n,s,c" open with s stars and reward c.
    std::vector<std::string> m_ChallengeList;
    // The daily level being played and the coins its first win pays.
    int m_currDailyChallengeLevel = 1;
    int m_maxPassedLevel = 0;
    int m_currRewardCoins = 10;

private:
    void ShowCell(GameObject* pCell, const std::string& pEntry);
    // A tap on the cell of entry `pIndex`: an open level starts.
    void OnClickCell(int pIndex);
};

} // namespace Rillway
