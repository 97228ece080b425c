/*
 * Passes the board's requests on to the shell's singletons, looking each one up at the moment of
 * the call and keeping no pointer. When a manager is absent, a command does nothing and a query
 * gives a fixed answer that lets the board carry on. The HUD calls go to BattleUIPanelManager, the
 * tutorial to NewBieGuidePanelManager, and saving to SavedLevelManager. Winning a level is the one
 * event with two paths, split by IsDailyMode.
 */
#include "shell/ShellBoardHost.h"

#include "board/RillwayGamePanelManager.h"
#include "generation/DataSelfGenerate.h"
#include "platform/Services.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"
#include "shell/NewBieGuidePanelManager.h"
#include "shell/PlayStatistics.h"
#include "shell/SavedLevelManager.h"
#include "shell/TimerManager.h"

namespace Rillway {

void ShellBoardHost::PlayPieceTap() { PlayFirst(AudioType::Other, false, true); }

void ShellBoardHost::StartWaterSound() { PlayFirst(AudioType::WaterFlow, true, true); }

// StartWaterSound began the water with both flags true, so it is ended here with both false before
// the sink's sound starts.
void ShellBoardHost::StopWaterAndPlaySink()
{
    PlayFirst(AudioType::WaterFlow, false, false);
    PlayFirst(AudioType::Robot, false, true);
}

void ShellBoardHost::ShowLevelCaption(int pLevel)
{
    if (auto* hud = BattleUIPanelManager::Instance())
        hud->SetWhichLevelTxt(pLevel);
}

void ShellBoardHost::ShowLevelFileCaption(const std::string& pName)
{
    if (auto* hud = BattleUIPanelManager::Instance())
        hud->SetLevelFileTxt(pName);
}

void ShellBoardHost::ShowBoardBackground()
{
    if (auto* hud = BattleUIPanelManager::Instance())
        hud->SetBg();
}

// Puts the rating back to its start for a new board: the tips index and the lightning mark are set
// before ResetStar is called.
void ShellBoardHost::ResetRatingDisplay()
{
    if (auto* hud = BattleUIPanelManager::Instance()) {
        hud->m_start4TipsIndex = 1;
        // A charge still playing went with the old pieces and will never end.
        hud->_isNowLightning = false;
        hud->ResetStar();
    }
}

void ShellBoardHost::ResetExplodeHint()
{
    if (auto* hud = BattleUIPanelManager::Instance())
        hud->SetResetExplode();
}

void ShellBoardHost::RefreshScore()
{
    if (auto* hud = BattleUIPanelManager::Instance())
        hud->SetScorePump();
}

// Without a HUD the answer is 1, so a caller still gets a rating of at least one star rather than
// none.
int ShellBoardHost::CurrentStars() const
{
    auto* hud = BattleUIPanelManager::Instance();
    return hud ? hud->GetCurrGetStar() : 1;
}

void ShellBoardHost::SetRemoveOffRouteEnabled(bool pEnabled)
{
    if (auto* hud = BattleUIPanelManager::Instance())
        hud->SetRemoveNoUseEnabled(pEnabled);
}

// No guide counts as already guided, so a board without the tutorial panel is not held up by a
// step that nobody could show.
bool ShellBoardHost::HasGuidedPieceTap() const
{
    auto* guide = NewBieGuidePanelManager::Instance();
    return !guide || guide->_hasGuidePump;
}

bool ShellBoardHost::HasGuidedWater() const
{
    auto* guide = NewBieGuidePanelManager::Instance();
    return !guide || guide->_hasGuideWater;
}

// Needs both the guide and the game manager; with either missing pTap is dropped uncalled. The
// guide receives its target and tap action before its panel is pushed, so it has them by the time
// it is shown.
void ShellBoardHost::PointTutorialAt(Image* pTarget, std::function<void()> pTap)
{
    auto* guide = NewBieGuidePanelManager::Instance();
    auto* game = MyGameManager::Instance();
    if (!guide || !game)
        return;
    guide->SetData(pTarget, std::move(pTap), true);
    game->PushStackTrans({guide->gameObject()}, std::vector<PushStackType>{PushStackType::ChangeStackChangeShow});
}

// Without a daily panel the level counts as a fixed one, which also decides the path LevelWon
// takes.
bool ShellBoardHost::IsDailyMode() const
{
    auto* daily = DailyChallengePanelManager::Instance();
    return daily && daily->m_isNowAutoMode;
}

int ShellBoardHost::MaxFixedLevel() const
{
    auto* game = MyGameManager::Instance();
    return game ? game->m_currMaxFixedLevel : 0;
}

void ShellBoardHost::UpdateMaxLevel(int pLevel)
{
    if (auto* game = MyGameManager::Instance())
        game->UpdateMyMaxLevel(pLevel);
}

void ShellBoardHost::StartTimer(const std::string& pName)
{
    if (auto* timers = TimerManager::Instance())
        timers->StartTimer(pName);
}

// Answers the current timer's seconds, or -1 when there is no timer manager; TimerManager gives
// the same -1 when no timer is current, so callers have one value to test for.
float ShellBoardHost::StopTimer()
{
    auto* timers = TimerManager::Instance();
    return timers ? timers->StopTimer() : -1;
}

void ShellBoardHost::LoadDailyResults()
{
    if (auto* generator = DataSelfGenerate::Instance())
        generator->GetDailyResultsData();
}

void ShellBoardHost::LevelLoaded()
{
    if (auto* saved = SavedLevelManager::Instance())
        saved->OnLevelLoaded();
}

void ShellBoardHost::LevelProgressed()
{
    if (auto* saved = SavedLevelManager::Instance())
        saved->Save();
}

void ShellBoardHost::LevelWon()
{
    // A daily win is stored when the water reaches the sink, with its reward
    // (EndWinRobotAnim): until then the level stays saved, for Continue to bring back.
    if (IsDailyMode())
        return;
    // Fixed levels only from here on. The saved level is told of the win first; the statistics
    // then take level, clicks and time from the board, which must still hold the values of the
    // level just won.
    if (auto* saved = SavedLevelManager::Instance())
        saved->OnLevelWon();
    if (auto* board = RillwayGamePanelManager::Instance())
        PlayStatistics::RecordFixedWin(Prefs(), board->m_CurrLevel, board->m_totalClicks, board->_oneTimeBattleTime);
}

} // namespace Rillway
