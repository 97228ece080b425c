#include "shell/AnimatorEventInvalid.h"

#include "board/AnimManager.h"
#include "board/ProfileKeys.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/PreferenceBatch.h"
#include "platform/Services.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"
#include "shell/SavedLevelManager.h"
#include "shell/ScoreUIPanelManager.h"

#include <algorithm>
#include <map>

namespace Rillway {

namespace {

bool IsStraight(PumpType t) { return t == PumpType::SingleLine || t == PumpType::DoubleLine; }
bool IsElbow(PumpType t) { return t == PumpType::SingleCurve || t == PumpType::DoubleCurve; }
bool IsPipe(PumpType t) { return IsStraight(t) || IsElbow(t); }

} // namespace

void AnimatorEventInvalid::Configure(const Json& s)
{
    m_effType = static_cast<EffectType>(s.value("effect", static_cast<int>(m_effType)));
}

void AnimatorEventInvalid::Init(PumpType pType)
{
    m_Type = pType;
    m_Anim = gameObject()->GetComponent<Animator>();
}

void AnimatorEventInvalid::SetBool(const std::string& name, bool value)
{
    if (m_Anim)
        m_Anim->SetBool(name, value);
}

float AnimatorEventInvalid::SheetScale(float pFourWide, float pSixWide)
{
    auto* store = RLProxy::Instance();
    return store && store->m_isSheet4X6 ? pFourWide : pSixWide;
}

void AnimatorEventInvalid::ScaleTo(float s) { gameObject()->localScale = {s, s, 1}; }

void AnimatorEventInvalid::SetAnimBoolTrue(const std::string& pAnim, bool pIsSetObjActive)
{
    if (pIsSetObjActive) {
        ScaleTo(SheetScale(0.75f, 0.5f));
        gameObject()->SetActive(true);
    }
    SetBool(pAnim, true);
}

void AnimatorEventInvalid::SetPanelAnimTrue(const std::vector<std::string>& names)
{
    m_currPanelAnimNames = names;
    for (const auto& name : names)
        SetBool(name, true);
}

void AnimatorEventInvalid::PlayExplodeAnim()
{
    ScaleTo(SheetScale(5.1f, 3.5f));
    if (!IsPipe(m_Type))
        return;
    gameObject()->SetActive(true);
    SetBool(IsElbow(m_Type) ? "curveBroke" : "straightBroke", true);
}

void AnimatorEventInvalid::PlayCommonLightingAnim(const std::vector<AnimatorEventInvalid*>& pLighting, Pump* pPump)
{
    m_tempLighting.emplace();
    for (AnimatorEventInvalid* receiver : pLighting)
        m_tempLighting->emplace_back(receiver);
    m_tempPump = pPump;
    PlayFirst(AudioType::Lightning);
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::Currency, false, true);
    gameObject()->SetActive(true);
    SetBool("electric", true);
}

// ---- Events of the pieces' clips ----

void AnimatorEventInvalid::SetFuncAfterAnimStop()
{
    if (auto* anim = AnimManager::Instance())
        anim->Move2NextAnimator();
}

void AnimatorEventInvalid::ResetAnim()
{
    switch (m_Type) {
    case PumpType::SingleLine: SetBool("11", false); break;
    case PumpType::SingleCurve: SetBool("31", false); break;
    case PumpType::DoubleLine:
        SetBool("211", false);
        SetBool("222", false);
        break;
    case PumpType::DoubleCurve:
        SetBool("411", false);
        SetBool("422", false);
        break;
    case PumpType::StartPump: SetBool("51", false); break;
    default: break;
    }
}

void AnimatorEventInvalid::ClearRobotWinAnim() { SetBool("win", false); }

void AnimatorEventInvalid::PlayCircleAnim()
{
    if (IsStraight(m_Type))
        SetBool("10", true);
    else if (IsElbow(m_Type))
        SetBool("30", true);
}

void AnimatorEventInvalid::ResetCircleAnim()
{
    if (IsStraight(m_Type))
        SetBool("10", false);
    else if (IsElbow(m_Type))
        SetBool("30", false);
}

void AnimatorEventInvalid::ResetExplodeAnim()
{
    if (IsStraight(m_Type))
        SetBool("straightBroke", false);
    else if (IsElbow(m_Type))
        SetBool("curveBroke", false);
}

void AnimatorEventInvalid::MidDeplayParent()
{
    PlayFirst(AudioType::Explode);
    GameObject* parent = gameObject()->parent();
    m_tempParent = parent ? parent->GetComponent<Image>() : nullptr;
    if (m_tempParent && m_tempParent->enabled)
        m_tempParent->enabled = false;
    // However many pieces break, the view shakes once per showing of the HUD.
    auto* hud = BattleUIPanelManager::Instance();
    if (hud && !hud->_isNowShakingCmr) {
        hud->_isNowShakingCmr = true;
        if (auto* game = MyGameManager::Instance())
            game->ShakeMainCmr(true);
    }
}

void AnimatorEventInvalid::EndExplodeEffect() { gameObject()->SetActive(false); }

void AnimatorEventInvalid::ResetCommonLightingAnim() { SetBool("electric", false); }

void AnimatorEventInvalid::CompleteCommonLightingAnim()
{
    if (m_tempLighting) {
        gameObject()->SetActive(false);
        for (const Ref<AnimatorEventInvalid>& receiver : *m_tempLighting)
            if (AnimatorEventInvalid* lightning = receiver.get())
                lightning->LightAfterLighting();
    }
    if (Pump* piece = m_tempPump.get())
        piece->Move2CurrRotateState();
    if (auto* hud = BattleUIPanelManager::Instance())
        hud->_isNowLightning = false;
}

void AnimatorEventInvalid::LightAfterLighting()
{
    ScaleTo(SheetScale(2.55f, 1.7f));
    if (!IsPipe(m_Type))
        return;
    gameObject()->SetActive(true);
    // The strike flashes on the piece and goes out with the hint's effect.
    SetBool("lightning", true);
}

void AnimatorEventInvalid::ResetLightingAnim() { SetBool("lightning", false); }

// ---- Events of the root's clips ----

void AnimatorEventInvalid::ResetPanelAnim()
{
    for (const auto& name : m_currPanelAnimNames)
        SetBool(name, false);
}

void AnimatorEventInvalid::MoveNoAnimPanelBack2Place()
{
    if (auto* game = MyGameManager::Instance())
        game->SetNoAnimPanelBack2Place();
}

void AnimatorEventInvalid::ResetMainShake() { SetBool("CameraShake", false); }

// ---- Events of the level-complete screen's clips ----

void AnimatorEventInvalid::PlayScorePanelStars()
{
    if (auto* score = ScoreUIPanelManager::Instance())
        score->StartTask(score->PlayStarsIntiaEff());
}

void AnimatorEventInvalid::PlayStarsSound() { PlayFirst(AudioType::Stars); }

void AnimatorEventInvalid::SetFireWorkScore()
{
    if (auto* score = ScoreUIPanelManager::Instance())
        score->SetFireWorkScore();
}

void AnimatorEventInvalid::RetSetFireWorkScore() { SetBool("firework", false); }

void AnimatorEventInvalid::ResetScoreUIPanel() { SetBool("ScoreUIPanel", false); }

// ---- The win sequence ----

void AnimatorEventInvalid::EndWinRobotAnim()
{
    using T = PushStackType;
    auto* game = MyGameManager::Instance();
    auto* hud = BattleUIPanelManager::Instance();
    auto* score = ScoreUIPanelManager::Instance();
    auto* dialog = ConfigUIPanelManager::Instance();
    auto* daily = DailyChallengePanelManager::Instance();
    if (!game || !hud || !score || !dialog || !daily)
        return;
    const int stars = hud->GetCurrGetStar();
    score->SetData(stars);

    GameObject* target = nullptr;
    bool toDailyList = false;
    auto* board = RillwayGamePanelManager::Instance();
    if (board && board->IsLevelFile()) {
        // Tried out, not played through: no pass to offer, no count of the player's wins.
        target = score->gameObject();
    } else if (daily->m_isNowAutoMode) {
        // A daily level is won here, as the water reaches the sink: its reward,
        // the day's results and streak and the end of the saved level are
        // stored as one, so that a kill leaves either the level to continue or its win.
        PreferenceBatch batch(Prefs());
        if (daily->CheckIfAlreadyGetCoins(daily->m_currDailyChallengeLevel)) {
            target = daily->gameObject();
            toDailyList = true;
        } else {
            dialog->SetData(ConfigType::CoinGainConfig, std::to_string(daily->m_currRewardCoins), false,
                            ConfigType::None);
            target = dialog->gameObject();
            game->ChangePlayerCoins(daily->m_currRewardCoins);
        }
        daily->CheckIfUpgradeMaxLevel();
        daily->UpdateMyChallengeResult(stars);
        daily->RecordDayIfComplete();
        if (auto* saved = SavedLevelManager::Instance())
            saved->OnLevelWon();
    } else if (game->m_currMaxFixedLevel == 25) {
        // Raised in memory only, so the pass is offered once a run.
        game->m_currMaxFixedLevel = 26;
        dialog->SetData(ConfigType::DailyPassConfig, std::nullopt, false, ConfigType::None);
        target = dialog->gameObject();
    } else {
        game->_todayJumpRateCount = 0;
        Prefs().SetInt(ProfileKeys::kTodayJumpRateCount, 0);
        target = score->gameObject();
    }

    game->BacktoForward(std::vector<T>{T::NeitherChange, T::NeitherChange});
    if (toDailyList) {
        // The list takes the board's place, with the second page drawn over it
        // as on the way in, so its coin count and back button stay in reach. A
        // level opened from the list has made the list's own entry the top again:
        // stacking it once more would cost one more back with every replay.
        const auto entries = game->StackEntries();
        const bool listOnTop = !entries.empty() && std::ranges::find(entries.back(), target) != entries.back().end();
        const T option = listOnTop ? T::OnlyChangeShow : T::ChangeStackChangeShow;
        game->PushStackTrans({target, game->Panel("SecondPagePanel")}, std::vector<T>{option, option});
    } else {
        // The screen opens over the won board: the back has just drawn the list
        // beneath over everything else, so the board, its HUD and the second
        // page are drawn again above the list, as in play, with no new start.
        game->PushStackTrans({game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"),
                              game->Panel("RillwayGamePanel"), target},
                             std::vector<T>{T::ChangeSSNoInit, T::ChangeSSNoInit, T::ChangeSSNoInit,
                                            T::ChangeStackChangeShow});
    }
    m_robotendtrans = target;
}

void AnimatorEventInvalid::OnAnimationEvent(const std::string& name)
{
    using Handler = void (AnimatorEventInvalid::*)();
    static const std::map<std::string, Handler> handlers = {
        {"SetFuncAfterAnimStop", &AnimatorEventInvalid::SetFuncAfterAnimStop},
        {"ResetAnim", &AnimatorEventInvalid::ResetAnim},
        {"ClearRobotWinAnim", &AnimatorEventInvalid::ClearRobotWinAnim},
        {"EndWinRobotAnim", &AnimatorEventInvalid::EndWinRobotAnim},
        {"PlayCircleAnim", &AnimatorEventInvalid::PlayCircleAnim},
        {"ResetCircleAnim", &AnimatorEventInvalid::ResetCircleAnim},
        {"ResetExplodeAnim", &AnimatorEventInvalid::ResetExplodeAnim},
        {"MidDeplayParent", &AnimatorEventInvalid::MidDeplayParent},
        {"EndExplodeEffect", &AnimatorEventInvalid::EndExplodeEffect},
        {"ResetCommonLightingAnim", &AnimatorEventInvalid::ResetCommonLightingAnim},
        {"CompleteCommonLightingAnim", &AnimatorEventInvalid::CompleteCommonLightingAnim},
        {"LightAfterLighting", &AnimatorEventInvalid::LightAfterLighting},
        {"ResetLightingAnim", &AnimatorEventInvalid::ResetLightingAnim},
        {"ResetPanelAnim", &AnimatorEventInvalid::ResetPanelAnim},
        {"MoveNoAnimPanelBack2Place", &AnimatorEventInvalid::MoveNoAnimPanelBack2Place},
        {"ResetMainShake", &AnimatorEventInvalid::ResetMainShake},
        {"PlayScorePanelStars", &AnimatorEventInvalid::PlayScorePanelStars},
        {"PlayStarsSound", &AnimatorEventInvalid::PlayStarsSound},
        {"SetFireWorkScore", &AnimatorEventInvalid::SetFireWorkScore},
        {"RetSetFireWorkScore", &AnimatorEventInvalid::RetSetFireWorkScore},
        {"ResetScoreUIPanel", &AnimatorEventInvalid::ResetScoreUIPanel},
    };
    if (auto it = handlers.find(name); it != handlers.end()) {
        (this->*(it->second))();
        return;
    }
    // Marks in the clips that ask for nothing.
    if (name == "EndLightingEffect" || name == "ShowScoreCloseBtn")
        return;
    Log("animation event \"" + name + "\" on " + gameObject()->Path() + " has no handler");
}

} // namespace Rillway
