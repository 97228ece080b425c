#include "shell/DailyChallengePanelManager.h"

#include "board/RillwayGamePanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

namespace Rillway {

void DailyChallengePanelManager::PlayDailyLevel(int pLevel, int pDay)
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    if (MyGameManager* game = MyGameManager::Instance())
        game->PushStackTrans({game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel")});
    m_currDailyChallengeLevel = pLevel;
    m_currRewardCoins = 10 * pLevel;
    if (auto* board = RillwayGamePanelManager::Instance())
        board->SelfGenLoadLevel(pLevel, pDay);
}

} // namespace Rillway
