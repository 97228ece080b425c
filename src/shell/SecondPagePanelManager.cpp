/*
 * Drives the bar with the coin count, the back button and the add-coin button. FindView fetches
 * the views by path, AddEventListener wires the two buttons, and SetCoinTxt puts a caller's coin
 * total on the bar. The slide is split over two methods: OnDisable parks the contents at a height
 * of 274 and OnEnable moves them to 0.
 */
#include "shell/SecondPagePanelManager.h"

#include "ads/AdPlugin.h"
#include "ads/BaseCode.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/ViewLookup.h"
#include "shell/GiftReward.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"
#include "shell/TimerManager.h"

#include <string>

namespace Rillway {

void SecondPagePanelManager::FindView()
{
    GameObject* panel = gameObject();
    m_backBtn = ViewLookup::Get<Button>(panel, "Contain/back_Button");
    m_addCoinBtn = ViewLookup::Get<Button>(panel, "Contain/addCoin_Button");
    m_CoinTxt = ViewLookup::Get<Text>(panel, "Contain/CoinTxt");
    m_newGuideAddCoinImg = ViewLookup::Get<Image>(panel, "Contain/newBieGuideImage");
    containTrans = ViewLookup::Object(panel, "Contain");
}

void SecondPagePanelManager::AddEventListener()
{
    if (m_backBtn)
        m_backBtn->AddListener([this] { OnClickBack(); });
    if (m_addCoinBtn)
        m_addCoinBtn->AddListener([this] { OnClickAddCoin(); });
}

void SecondPagePanelManager::OnClickBack()
{
    // Leaving a level mid-play must not count the time away as play.
    if (auto* timers = TimerManager::Instance())
        timers->StopTimer("");
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    // The back comes before the advert request, so leaving the page does not depend on an advert
    // policy being there.
    if (auto* game = MyGameManager::Instance())
        game->BacktoForward();
    if (auto* policy = BaseCode::Instance())
        policy->ShowInterstitial(AdsNameSpace::HomeBack, [] {});
}

void SecondPagePanelManager::OnClickAddCoin()
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::Coin, false, true);
    if (auto* plugin = AdPlugin::Instance())
        plugin->ShowRewardedVideo([](int odul) {
            // Looked up at reward time, so a page that has gone by then is not touched.
            if (auto* page = Instance())
                page->RewardedReklamGosterildi(odul);
        });
}

void SecondPagePanelManager::RewardedReklamGosterildi(int /*odul*/) { GiftReward::Pay(); }

void SecondPagePanelManager::OnEnable()
{
    Scene* scene = gameObject()->SceneOf();
    // Found by name here, so the slide does not depend on FindView having filled containTrans.
    // Without a scene it takes the plain 0.3 seconds.
    if (GameObject* contain = gameObject()->Find("Contain"))
        Tweens::Move(contain, {0, 0, 0}, scene ? scene->presentation().TransitionSeconds(0.3f) : 0.3f);
}

void SecondPagePanelManager::OnDisable()
{
    // Without this, a second showing would start at 0, where the first slide ended, and nothing
    // would move.
    if (GameObject* contain = gameObject()->Find("Contain"))
        contain->localPosition = {0, 274, 0};
}

void SecondPagePanelManager::SetCoinTxt(int pCoins)
{
    if (m_CoinTxt)
        m_CoinTxt->SetText(std::to_string(pCoins));
}

} // namespace Rillway
