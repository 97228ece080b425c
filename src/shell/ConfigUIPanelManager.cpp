/*
 * Shows one dialog in several modes and leaves it along a route that depends on the mode. SetData
 * has to run before Init: Init picks the sub-panel from the stored mode, and OncloseCallBack later
 * reads the same stored values to choose which panels to push back. The close button and the
 * rating wait both end in OncloseCallBack. AddEventListener and Init work on the pointers that
 * FindView fills and skip missing ones.
 */
#include "shell/ConfigUIPanelManager.h"

#include "board/ProfileKeys.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

namespace Rillway {

namespace {

using T = PushStackType;

constexpr float kRateWaitSeconds = 1.0f;

// Callers clear this flag before the push that contains FixedLevelPanel. Without a grid instance
// nothing happens.
void LeaveGridInPlace()
{
    if (auto* grid = FixedLevelPanelManager::Instance())
        grid->m_backAndFore = false;
}

} // namespace

// All four values are replaced together, so a call without a message also drops the previous coin
// amount. Init uses the mode and the message; the other two matter only on closing.
void ConfigUIPanelManager::SetData(ConfigType pType, std::optional<std::string> pMsg, bool pCoinGainInGame,
                                   ConfigType pForceType)
{
    _configType = pType;
    _msg = std::move(pMsg);
    _coinGainInGame = pCoinGainInGame;
    _forceType = pForceType;
}

void ConfigUIPanelManager::FindView()
{
    GameObject* panel = gameObject();
    m_VolumnPanel = ViewLookup::Object(panel, "VolumnPanel");
    m_RatePanel = ViewLookup::Object(panel, "RatePanel");
    m_AdPanel = ViewLookup::Object(panel, "AdPanel");
    m_DailyPassPanel = ViewLookup::Object(panel, "DailyPassPanel");
    m_CoinGainPanel = ViewLookup::Object(panel, "CoinGainPanel");
    m_closeButton = ViewLookup::Get<Button>(panel, "Image/closeButton");
    m_adButton = ViewLookup::Get<Button>(panel, "AdPanel/adButton");
    m_dailyGoButton = ViewLookup::Get<Button>(panel, "DailyPassPanel/goButton");
    m_howManyCoinsText = ViewLookup::Get<Text>(panel, "CoinGainPanel/howManyCoinsText");
    // Scene names count from 1 and the array from 0: index 0 is ToggleStar1, index 4 is
    // ToggleStar5.
    for (std::size_t i = 0; i < m_starsList.size(); ++i)
        m_starsList[i] = ViewLookup::Get<Toggle>(panel, "RatePanel/starsPanel/ToggleStar" + std::to_string(i + 1));
}

void ConfigUIPanelManager::AddEventListener()
{
    if (m_closeButton)
        m_closeButton->AddListener([this] {
            PlayClick();
            OncloseCallBack();
        });
    // What the offer leads to is the scene's to bind; the dialog gives the click.
    if (m_adButton)
        m_adButton->AddListener([] { PlayClick(); });
    if (m_dailyGoButton)
        m_dailyGoButton->AddListener([this] { OnClickDailyGo(); });
    // The toggles keep their scene names; each knows its index. The rating step
    // sets the row itself, so its own changes are not taken for taps.
    for (std::size_t i = 0; i < m_starsList.size(); ++i)
        if (m_starsList[i])
            m_starsList[i]->AddListener([this, i](bool) {
                if (!m_settingStars)
                    OnClickRateStar(static_cast<int>(i));
            });
}

void ConfigUIPanelManager::Init()
{
    LifecycleGuard();
    switch (_configType) {
    case ConfigType::SoundConfig: ShowOnly(m_VolumnPanel); break;
    case ConfigType::RateConfig:
        ShowOnly(m_RatePanel);
        // No index is <= -1, so all five stars start switched off.
        SetStarsOnUpTo(-1);
        PlayFirst(AudioType::Rate);
        break;
    // These three modes look the same here; they part only in the way OncloseCallBack leaves them.
    case ConfigType::AdConfig:
    case ConfigType::CoinGainInGameConfig:
    case ConfigType::CoinGainInScore: ShowOnly(m_AdPanel); break;
    case ConfigType::DailyPassConfig:
        ShowOnly(m_DailyPassPanel);
        PlayFirst(AudioType::Rate);
        break;
    case ConfigType::CoinGainConfig:
        ShowOnly(m_CoinGainPanel);
        // Without a message the caption keeps the text it had.
        if (_msg && m_howManyCoinsText)
            m_howManyCoinsText->SetCaption("dialog.coinGain", {{"coins", *_msg}});
        PlayFirst(AudioType::Coin);
        break;
    // A mode without a sub-panel returns early, leaving the sub-panels and the close button as
    // they were.
    default: return;
    }
    if (m_closeButton)
        m_closeButton->gameObject()->SetActive(true);
}

void ConfigUIPanelManager::Dispose()
{
    // A wait that ends after the dialog has closed would leave the stack once more.
    StopAllTasks();
}

void ConfigUIPanelManager::ShowOnly(GameObject* pShown)
{
    // A null argument matches no sub-panel, so it hides them all.
    for (GameObject* sub : {m_VolumnPanel, m_RatePanel, m_AdPanel, m_DailyPassPanel, m_CoinGainPanel})
        if (sub)
            sub->SetActive(sub == pShown);
}

// With pIndex 2, toggles 0, 1 and 2 go on and 3 and 4 go off. The flag has to cover the whole
// loop, because SetIsOn may call the listeners that AddEventListener attached.
void ConfigUIPanelManager::SetStarsOnUpTo(int pIndex)
{
    m_settingStars = true;
    for (std::size_t i = 0; i < m_starsList.size(); ++i)
        if (m_starsList[i])
            m_starsList[i]->SetIsOn(static_cast<int>(i) <= pIndex);
    m_settingStars = false;
}

void ConfigUIPanelManager::OnClickRateStar(int pIndex)
{
    if (pIndex < 0 || pIndex >= static_cast<int>(m_starsList.size()))
        return;
    // The rating counts from 1: a tap on index 3 stores 4.
    m_currRateStar = pIndex + 1;
    // The whole row is set again because a tap flips its own toggle: tapping a star that is
    // already lit would otherwise leave a gap in the row.
    SetStarsOnUpTo(pIndex);
    // Only the latest tap's wait may act.
    StopAllTasks();
    // Each tap starts the second anew: taps at 0 s and 0.6 s lead to one rating step, at 1.6 s.
    StartTask(RateAfterWait());
}

// Ratings 1 and 2 set the preference and leave the dialog open, 3 and 4 close it without setting
// the preference, and 5 does both. A tap has always stored 1 to 5 before this runs, so the initial
// -1 is not seen here.
Task ConfigUIPanelManager::RateAfterWait()
{
    co_await WaitForSeconds(kRateWaitSeconds);
    if (m_currRateStar <= 2 || m_currRateStar == 5)
        Prefs().SetInt(ProfileKeys::kIsNeverJumpRate, 1);
    if (m_currRateStar >= 3)
        OncloseCallBack();
}

void ConfigUIPanelManager::OnClickDailyGo()
{
    PlayClick();
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    game->BacktoForward(std::vector<T>{T::NeitherChange, T::NeitherChange});
    LeaveGridInPlace();
    // Panels and transitions are two lists of equal length in the same order; a panel added to one
    // needs its entry in the other.
    game->PushStackTrans({game->Panel("FixedLevelPanel"), game->Panel("SecondPagePanel"),
                          game->Panel("DailyChallengePanel"), game->Panel("SecondPagePanel")},
                         std::vector<T>{T::NeitherChange, T::NeitherChange, T::ChangeStackChangeShow,
                                        T::ChangeStackChangeShow});
    // Comes after the push, since what gets hidden depends on what the stack then holds.
    LeaveTheWonBoard();
}

void ConfigUIPanelManager::LeaveTheWonBoard()
{
    if (MyGameManager* game = MyGameManager::Instance())
        game->HidePanelsOutsideStack({game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel")});
}

void ConfigUIPanelManager::OncloseCallBack()
{
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    // The forced type goes before the mode: with CoinGainInScore here, even a RateConfig dialog
    // takes this single step back.
    if (_forceType == ConfigType::CoinGainInScore) {
        game->BacktoForward(std::vector<T>{T::ChangeSSNoInit});
        return;
    }
    switch (_configType) {
    case ConfigType::RateConfig:
    case ConfigType::CoinGainConfig:
        // Only the rating and coin-gain modes look at this flag: false leads away from the board,
        // true rebuilds the stack down to it.
        if (!_coinGainInGame) {
            game->BacktoForward(std::vector<T>{T::ChangeShowNoEffChangeStack, T::ChangeShowNoEffChangeStack,
                                               T::ChangeShowNoEffChangeStack});
            LeaveTheWonBoard();
            return;
        }
        game->BacktoForward(std::vector<T>{T::NeitherChangeAndNoEff, T::NeitherChangeAndNoEff});
        BackToGame();
        return;
    // Closing ends at ScoreUIPanel, whereas the go button of the same sub-panel leads to
    // DailyChallengePanel.
    case ConfigType::DailyPassConfig:
        game->BacktoForward(std::vector<T>{T::NeitherChangeAndNoEff, T::NeitherChangeAndNoEff});
        LeaveGridInPlace();
        game->PushStackTrans({game->Panel("FixedLevelPanel"), game->Panel("SecondPagePanel"), game->Panel("ScoreUIPanel")},
                             std::vector<T>{T::NeitherChangeAndNoEff, T::NeitherChangeAndNoEff,
                                            T::ChangeStackChangeShow});
        return;
    case ConfigType::CoinGainInGameConfig:
        game->BacktoForward(std::vector<T>{T::NeitherChangeAndNoEff, T::NeitherChangeAndNoEff});
        LeaveGridInPlace();
        BackToGame();
        return;
    // Sound, advert and an unforced CoinGainInScore end here, with one step back and nothing
    // pushed.
    default: game->BacktoForward(std::vector<T>{T::ChangeShowNoEffChangeStack}); return;
    }
}

// Expects the caller to have gone back through the stack already. The push ends with
// SecondPagePanel, BattleUIPanel and RillwayGamePanel, the same order in which PlayDailyLevel
// opens a level.
void ConfigUIPanelManager::BackToGame()
{
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    game->PushStackTrans({game->Panel("FixedLevelPanel"), game->Panel("SecondPagePanel"),
                          game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"),
                          game->Panel("RillwayGamePanel")},
                         std::vector<T>{T::NeitherChangeAndNoEff, T::NeitherChangeAndNoEff,
                                        T::ChangeShowNoEffChangeStack, T::ChangeShowNoEffChangeStack,
                                        T::ChangeShowNoEffChangeStack});
}

} // namespace Rillway
