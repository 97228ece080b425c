#include "shell/FixedLevelPanelManager.h"

#include "board/RillwayGamePanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

namespace Rillway {

void FixedLevelPanelManager::OnClickGridCell(int level)
{
    using T = PushStackType;
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    game->PushStackTrans({game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel"),
                          game->Panel("FixedLevelPanel")},
                         std::vector<T>{T::OnlyChangeShow, T::ChangeStackChangeShow, T::ChangeStackChangeShow,
                                        T::NeitherChange});
    if (auto* board = RillwayGamePanelManager::Instance())
        board->LoadLevel(level);
}

} // namespace Rillway
