#include "shell/BattleUIPanelManager.h"

#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/GameObject.h"
#include "platform/ViewLookup.h"

namespace Rillway {

namespace {
// The star bounds are the single-precision fractions, compared strictly.
constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr float kOneThird = 1.0f / 3.0f;
} // namespace

void BattleUIPanelManager::Configure(const Json& s) { m_bgSprites = s.value("backgrounds", m_bgSprites); }

void BattleUIPanelManager::Init()
{
    LifecycleGuard();
    _isNowShakingCmr = false;
    _isNowLightning = false;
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
    for (int i = 1; i <= 3; ++i) {
        std::string n = std::to_string(i);
        m_stars[static_cast<std::size_t>(i - 1)] = ViewLookup::Get<Image>(panel, "topPanel/image_" + n + "/star" + n);
    }
}

void BattleUIPanelManager::SetWhichLevelTxt(int level)
{
    LifecycleGuard();
    if (m_WhichLevelTxt)
        m_WhichLevelTxt->text = "LEVEL " + std::to_string(level);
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

} // namespace Rillway
