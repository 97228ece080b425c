/*
 * Checks that the game manager and the board both exist, ends daily mode, pushes the three panels
 * as one stack entry, and then has the board load the level.
 */
#include "shell/LevelFileOpener.h"

#include "board/RillwayGamePanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/MyGameManager.h"

namespace Rillway {

void LevelFileOpener::Open(LevelDataInfo pLevel, std::string pName)
{
    using T = PushStackType;
    MyGameManager* game = MyGameManager::Instance();
    auto* board = RillwayGamePanelManager::Instance();
    // Returning before any change leaves the daily flag and the stack untouched on an early call.
    if (!game || !board)
        return;
    // A win in the daily mode would be paid as a daily one.
    if (auto* daily = DailyChallengePanelManager::Instance())
        daily->m_isNowAutoMode = false;
    game->PushStackTrans({game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel")},
                         std::vector<T>{T::ChangeStackChangeShow, T::ChangeStackChangeShow, T::ChangeStackChangeShow});
    board->LoadLevelFile(std::move(pLevel), std::move(pName));
}

} // namespace Rillway
