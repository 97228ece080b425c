#include "shell/BattleUIPanelManager.h"

#include "ads/AdPlugin.h"
#include "board/ProfileKeys.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/PreferenceBatch.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"
#include "shell/NewBieGuidePanelManager.h"
#include "shell/SavedLevelManager.h"
#include "shell/SecondPagePanelManager.h"

#include <algorithm>

namespace Rillway {

namespace {
// The star bounds are the single-precision fractions, compared strictly.
constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr float kOneThird = 1.0f / 3.0f;
// One lightning press tips at most this many route pieces.
constexpr int kTipsPerPress = 4;

using T = PushStackType;

AnimatorEventInvalid* AsReceiver(IPumpEffectReceiver* receiver)
{
    return dynamic_cast<AnimatorEventInvalid*>(receiver);
}
} // namespace

void BattleUIPanelManager::Configure(const Json& s) { m_bgSprites = s.value("backgrounds", m_bgSprites); }

void BattleUIPanelManager::Init()
{
    LifecycleGuard();
    _isNowShakingCmr = false;
    _isNowLightning = false;
    // One guide at a time: a second showing within the wait replaces the first,
    // so the highest level is raised once.
    StopAllTasks();
    auto* guide = NewBieGuidePanelManager::Instance();
    if (!guide)
        return;
    if (!guide->_hasGuide4TipsTrans)
        StartTask(SetNewBieGuide(m_show4Tips, true));
    if (!guide->_hasGuideExplode)
        StartTask(SetNewBieGuide(m_removeNoUse, true));
}

void BattleUIPanelManager::Dispose()
{
    // A guide still waiting must not point over another screen; its step stays
    // pending and comes back with the next showing.
    StopAllTasks();
}

void BattleUIPanelManager::FindView()
{
    GameObject* panel = gameObject();
    m_WhichLevelTxt = ViewLookup::Get<Text>(panel, "topPanel/WhichLevelText");
    m_NextBtn = ViewLookup::Get<Button>(panel, "bottomPanel/Jump2NextButton");
    m_removeNoUse = ViewLookup::Get<Button>(panel, "bottomPanel/clearNoUsePump");
    m_show4Tips = ViewLookup::Get<Button>(panel, "bottomPanel/tips4Pumps");
    m_Bg = ViewLookup::Get<Image>(panel, "bgImage");
    m_score_liquid = ViewLookup::Get<Image>(panel, "topPanel/score_liquid");
    m_show4TipsBadge = ViewLookup::Get<Image>(panel, "bottomPanel/tips4Pumps/costBadge");
    m_show4TipsCost = ViewLookup::Get<Text>(panel, "bottomPanel/tips4Pumps/costBadge/costText");
    m_removeNoUseBadge = ViewLookup::Get<Image>(panel, "bottomPanel/clearNoUsePump/costBadge");
    m_removeNoUseCost = ViewLookup::Get<Text>(panel, "bottomPanel/clearNoUsePump/costBadge/costText");
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        m_stars[static_cast<std::size_t>(i - 1)] = ViewLookup::Get<Image>(panel, "topPanel/image_" + n + "/star" + n);
    }
}

void BattleUIPanelManager::AddEventListener()
{
    if (m_NextBtn)
        m_NextBtn->AddListener([this] { OnClickRestart(); });
    if (m_show4Tips)
        m_show4Tips->AddListener([this] { OnClickLightning(); });
    if (m_removeNoUse)
        m_removeNoUse->AddListener([this] { OnClickExplode(); });
}

void BattleUIPanelManager::SetWhichLevelTxt(int level)
{
    LifecycleGuard();
    if (m_WhichLevelTxt)
        m_WhichLevelTxt->SetCaption("hud.level", {{"level", std::to_string(level)}});
    ShowHintPrices();
}

void BattleUIPanelManager::SetLevelFileTxt(const std::string& pName)
{
    LifecycleGuard();
    if (m_WhichLevelTxt)
        m_WhichLevelTxt->SetText(pName);
    ShowHintPrices();
}

void BattleUIPanelManager::ShowHintPrices()
{
    auto* board = RillwayGamePanelManager::Instance();
    const bool isFree = board && board->IsLevelFile();
    struct Price {
        Image* badge;
        Text* text;
        int cost;
    };
    for (const Price& price : {Price{m_show4TipsBadge, m_show4TipsCost, kLightningCost},
                               Price{m_removeNoUseBadge, m_removeNoUseCost, kExplodeCost}}) {
        // A free hint's badge drops its coin, which the longer caption would run over.
        if (price.badge)
            price.badge->sprite = isFree ? "free_badge" : "coin_badge";
        if (!price.text)
            continue;
        if (isFree)
            price.text->SetCaption("hud.free");
        else
            price.text->SetText(std::to_string(price.cost));
    }
}

void BattleUIPanelManager::SetBg()
{
    LifecycleGuard();
    auto* store = RLProxy::Instance();
    if (!m_Bg || m_bgSprites.size() < 2 || !store)
        return;
    m_Bg->sprite = m_bgSprites[store->m_isSheet4X6 ? 0 : 1];
    m_Bg->SetNativeSize();
}

void BattleUIPanelManager::SetScorePump()
{
    LifecycleGuard();
    auto* board = RillwayGamePanelManager::Instance();
    float s = board ? board->GetMyScorePersent() : 1.f;
    if (m_score_liquid)
        m_score_liquid->fillAmount = s;
    m_currGetStar = s > kTwoThirds ? 3 : s > kOneThird ? 2 : 1;
    SetStarDarkByCount(m_currGetStar - 1);
}

void BattleUIPanelManager::SetStarDarkByCount(int count)
{
    if (count < 0 || count > 2)
        return;
    for (int i = count + 1; i < 3; ++i)
        if (Image* star = m_stars[static_cast<std::size_t>(i)])
            star->gameObject()->SetActive(false);
}

void BattleUIPanelManager::ResetStar()
{
    LifecycleGuard();
    for (Image* star : m_stars)
        if (star)
            star->gameObject()->SetActive(true);
    if (m_score_liquid)
        m_score_liquid->fillAmount = 1;
    // The count goes with the stars shown, not with the attempt before.
    m_currGetStar = 3;
}

void BattleUIPanelManager::SetRemoveNoUseEnabled(bool pEnabled)
{
    LifecycleGuard();
    if (!m_removeNoUse)
        return;
    if (auto* image = m_removeNoUse->gameObject()->GetComponent<Image>())
        image->color = pEnabled ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
    m_removeNoUse->interactable = pEnabled;
}

void BattleUIPanelManager::OnClickRestart()
{
    // The interstitial loads whatever follows; nothing waits for it.
    if (auto* plugin = AdPlugin::Instance())
        plugin->RequestInterstitial();
    auto* board = RillwayGamePanelManager::Instance();
    if (!board || (!m_hasExplode && board->m_totalClicks == 0))
        return;
    m_hasExplode = false;
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayVolumnAudio(AudioType::Chapters, false, true, true);
    auto* daily = DailyChallengePanelManager::Instance();
    auto* game = MyGameManager::Instance();
    if (board->IsLevelFile())
        board->ReloadLevelFile();
    else if (daily && daily->m_isNowAutoMode && game)
        board->SelfGenLoadLevel(daily->m_currDailyChallengeLevel, game->_loginDays);
    else
        board->LoadLevel(board->m_CurrLevel);
}

void BattleUIPanelManager::OnClickLightning()
{
    if (_isNowLightning)
        return;
    _isNowLightning = true;
    // The coins a press spends and the level it changes are saved as one.
    PreferenceBatch batch(Prefs());
    // Only a completed charge clears the flag otherwise; a press that starts
    // none must not leave the hint dead until the next showing.
    if (!TipRoutePieces())
        _isNowLightning = false;
    KeepLevel();
}

void BattleUIPanelManager::KeepLevel()
{
    if (auto* saved = SavedLevelManager::Instance())
        saved->Save();
}

bool BattleUIPanelManager::TipRoutePieces()
{
    auto* game = MyGameManager::Instance();
    auto* board = RillwayGamePanelManager::Instance();
    auto* store = RLProxy::Instance();
    if (!game || !board || !store)
        return false;
    if (HintIsPaid() && game->PlayerCoins() < kLightningCost) {
        GuideToAddCoins();
        return false;
    }
    m_lengt4Tis = 0;
    std::shared_ptr<RLProxy::Route> shared = store->GetTargetPumpData();
    if (!shared || shared->empty())
        return false;
    const RLProxy::Route& route = *shared;
    const int n = static_cast<int>(route.size());
    // Past the route's end (a shorter route chosen since) nothing is planned.
    m_currLength4Tips = std::clamp(n - 1 - m_start4TipsIndex, 0, kTipsPerPress);

    bool started = false;
    while (m_start4TipsIndex <= n - 2 && m_lengt4Tis < m_currLength4Tips) {
        const int i = m_start4TipsIndex;
        Pump* piece = route[static_cast<std::size_t>(i)];
        if (!piece)
            break;
        const bool endPiece = piece->m_type == PumpType::StartPump || piece->m_type == PumpType::EndPump;
        if (!endPiece) {
            const auto at = [&](int k) { return route[static_cast<std::size_t>(k)]; };
            // The first piece already in place is passed over; after one tip every piece counts.
            if (board->ComparePipe(at(i - 1), piece, at(i + 1)) || m_lengt4Tis > 0) {
                AnimatorEventInvalid* electric = nullptr;
                std::vector<AnimatorEventInvalid*> lightning;
                for (IPumpEffectReceiver* r : piece->m_AnimList) {
                    AnimatorEventInvalid* receiver = AsReceiver(r);
                    if (!receiver)
                        continue;
                    if (!electric && receiver->m_effType == EffectType::Electric)
                        electric = receiver;
                    if (receiver->m_effType == EffectType::Lightning)
                        lightning.push_back(receiver);
                }
                if (electric) {
                    electric->PlayCommonLightingAnim(lightning, piece);
                    started = true;
                }
                ++m_lengt4Tis;
            }
        }
        m_start4TipsIndex = i + 1;
    }
    const bool paid = HintIsPaid();
    _isNowNewBieGuide = false;
    if (paid && m_currLength4Tips != 0)
        game->ChangePlayerCoins(-kLightningCost);
    return started;
}

void BattleUIPanelManager::OnClickExplode()
{
    auto* game = MyGameManager::Instance();
    auto* store = RLProxy::Instance();
    if (!game || !store)
        return;
    PreferenceBatch batch(Prefs());
    if (HintIsPaid() && game->PlayerCoins() < kExplodeCost) {
        GuideToAddCoins();
        return;
    }
    if (m_hasExplode)
        return;
    m_hasExplode = true;
    int cleared = 0;
    for (const auto& cells : store->GetPumpData())
        for (Pump* piece : cells) {
            if (!piece || piece->m_isChose || piece->m_Image.empty())
                continue;
            for (IPumpEffectReceiver* r : piece->m_AnimList)
                if (AnimatorEventInvalid* receiver = AsReceiver(r); receiver && receiver->m_effType == EffectType::Explode)
                    receiver->PlayExplodeAnim();
            ++cleared;
        }
    const bool paid = HintIsPaid();
    _isNowNewBieGuide = false;
    if (paid && cleared > 0)
        game->ChangePlayerCoins(-kExplodeCost);
    KeepLevel();
}

Task BattleUIPanelManager::SetNewBieGuide(Button* pTarget, bool pAdd)
{
    co_await WaitForSeconds(1.5f);
    auto* game = MyGameManager::Instance();
    auto* guide = NewBieGuidePanelManager::Instance();
    if (!game || !guide || !pTarget)
        co_return;
    // Once the water runs the level is won: the step is kept for the next
    // showing rather than drawn over the win and its screen. The tutorial
    // belongs to the catalogue's levels, and its steps raise the highest
    // level: on a level file the step waits for one of them.
    auto* board = RillwayGamePanelManager::Instance();
    if (board && ((board->m_Mask && board->m_Mask->activeSelf()) || board->IsLevelFile()))
        co_return;
    if (pAdd)
        ++game->m_currMaxFixedLevel;
    // Raising the highest level is what ends this step.
    game->UpdateMyMaxLevel(game->m_currMaxFixedLevel);
    Ref<BattleUIPanelManager> self(this);
    Ref<Button> target(pTarget);
    guide->SetData(pTarget->gameObject()->GetComponent<Image>(), [self, target] {
        if (!self || !target)
            return;
        self->_isNowNewBieGuide = true;
        target->Invoke();
    }, true);
    game->PushStackTrans({guide->gameObject()}, std::vector<T>{T::ChangeStackChangeShow});
}

bool BattleUIPanelManager::HintIsPaid() const
{
    auto* board = RillwayGamePanelManager::Instance();
    return !_isNowNewBieGuide && !(board && board->IsLevelFile());
}

void BattleUIPanelManager::GuideToAddCoins()
{
    IPreferenceStore& prefs = Prefs();
    if (prefs.HasKey(ProfileKeys::kHasGuideAdTrans))
        return;
    auto* game = MyGameManager::Instance();
    auto* secondPage = SecondPagePanelManager::Instance();
    auto* guide = NewBieGuidePanelManager::Instance();
    auto* board = RillwayGamePanelManager::Instance();
    if (!game || !secondPage || !guide || !board)
        return;
    prefs.SetInt(ProfileKeys::kHasGuideAdTrans, 0);
    // The list beneath is where the guide's tap leads; it is built afresh here,
    // without animation, since levels may have been won since it was last shown
    // (the level-complete screen goes on from level to level), and it opens at
    // the chapter of the level being played, as every reopening of the grid does.
    if (auto* grid = FixedLevelPanelManager::Instance())
        grid->m_backAndFore = false;
    game->BacktoForward(std::vector<T>(3, T::ChangeShowNoEffChangeStack));
    Ref<SecondPagePanelManager> page(secondPage);
    guide->SetData(secondPage->m_newGuideAddCoinImg, [page] {
        if (!page)
            return;
        page->_isBattlePanelActive = true;
        if (page->m_addCoinBtn)
            page->m_addCoinBtn->Invoke();
    }, false);
    game->PushStackTrans({secondPage->gameObject(), gameObject(), board->gameObject(), guide->gameObject()},
                         std::vector<T>(4, T::ChangeShowNoEffChangeStack));
}

} // namespace Rillway
