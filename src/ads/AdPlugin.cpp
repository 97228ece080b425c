/*
 * Keeps two separate advert slots, each guarded by a loading and a loaded flag, so that a request
 * does nothing while a load runs or an advert waits. The rewarded slot refills itself: Start loads
 * a video, showing it empties the slot, and its closing loads the next. The interstitial slot
 * moves only on request, with a RequestInterstitial before each ShowInterstitial.
 */
#include "ads/AdPlugin.h"

#include "ads/AdvertisementController.h"
#include "ads/AdvertisementData.h"
#include "ads/BaseCode.h"
#include "ads/IAdNetworks.h"
#include "platform/Services.h"

namespace Rillway {

namespace {
const AdPluginDataInfo* Entry()
{
    const auto& entry = AdvertisementData::GetInstance().adPlugin;
    return entry ? &*entry : nullptr;
}
} // namespace

void AdPlugin::Awake() { instance = this; }

void AdPlugin::Start() { LoadRewarded(); }

IAdmobClient* AdPlugin::Client()
{
    // The client is made on first need; while the scene has no networks the result is null and the
    // next call tries again.
    if (!m_client)
        if (IAdNetworks* networks = IAdNetworks::OfScene())
            m_client = networks->ConnectAdmob();
    return m_client.get();
}

bool AdPlugin::Online()
{
    BaseCode* policy = BaseCode::Instance();
    return !policy || policy->isHaveInternet;
}

std::optional<int> AdPlugin::GiftReward()
{
    const ShowAdvertisementDataInfo* gift = AdvertisementData::GetInstance().FindRule(AdsNameSpace::Gift);
    if (!gift || !gift->isActive)
        return std::nullopt;
    // The configuration holds the reward within 0 ... 10000; coins are whole.
    return static_cast<int>(gift->reward);
}

void AdPlugin::LoadRewarded()
{
    const AdPluginDataInfo* entry = Entry();
    IAdmobClient* client = Client();
    if (!entry || !client || isLoadingRewarded || isLoadedRewarded || !Online())
        return;
    // The same video object serves every later load, so its handlers are added once; adding them
    // per load would run them several times for one event.
    if (!m_rewarded) {
        m_rewarded = &client->RewardedVideo();
        m_rewarded->OnAdLoaded.Subscribe([this] {
            Log("Ads: Plugin rewarded video loaded");
            isLoadingRewarded = false;
            isLoadedRewarded = true;
        });
        m_rewarded->OnAdFailedToLoad.Subscribe([this](const std::string& message) {
            Log("Ads: Plugin rewarded video load failed! " + message);
            // Nothing retries here; a later ShowRewardedVideo finds no video and starts the next
            // load.
            isLoadingRewarded = false;
        });
        m_rewarded->OnAdRewarded.Subscribe([this] {
            // The reward is read when it is earned, not when the video was shown, so a Gift rule
            // switched off in between pays nothing.
            std::optional<int> reward = GiftReward();
            if (!m_rewardOwed || !m_onReward || !reward)
                return;
            m_rewardOwed = false;
            Log("Ads: Plugin rewarded " + std::to_string(*reward));
            m_onReward(*reward);
        });
        m_rewarded->OnAdClosed.Subscribe([this] {
            Log("Ads: Plugin rewarded video closed");
            LoadRewarded();
        });
    }
    Log("Ads: Plugin load rewarded video id:" + entry->androidRewardID);
    // Set before LoadAd: if the answer came inside that call, setting it afterwards would leave
    // the slot loading for good.
    isLoadingRewarded = true;
    m_rewarded->LoadAd(client->BuildRequest(AdvertisementController::idDeviceTest), entry->androidRewardID);
}

void AdPlugin::ShowRewardedVideo(RewardCallback onReward)
{
    if (!GiftReward())
        return;
    if (!isLoadedRewarded) {
        Log("Ads: Plugin rewarded video not ready");
        LoadRewarded();
        return;
    }
    Log("Ads: Plugin show rewarded video");
    isLoadedRewarded = false;
    m_onReward = std::move(onReward);
    m_rewardOwed = true;
    m_rewarded->Show();
}

void AdPlugin::RequestInterstitial()
{
    const AdPluginDataInfo* entry = Entry();
    if (!entry || !entry->isInterActive || isLoadingInter || isLoadedInter || !Online())
        return;
    IAdmobClient* client = Client();
    if (!client)
        return;
    Log("Ads: Plugin load inter id:" + entry->androidIntersID);
    isLoadingInter = true;
    // Each load makes a new object, so unlike the rewarded video it needs its handlers subscribed
    // every time.
    m_interstitial = client->CreateInterstitial(entry->androidIntersID);
    m_interstitial->OnAdLoaded.Subscribe([this] {
        Log("Ads: Plugin inter loaded");
        isLoadingInter = false;
        isLoadedInter = true;
    });
    m_interstitial->OnAdFailedToLoad.Subscribe([this](const std::string& message) {
        Log("Ads: Plugin inter load failed! " + message);
        isLoadingInter = false;
    });
    m_interstitial->OnAdClosed.Subscribe([] { Log("Ads: Plugin inter closed"); });
    m_interstitial->LoadAd(client->BuildRequest(AdvertisementController::idDeviceTest));
}

void AdPlugin::ShowInterstitial()
{
    if (!isLoadedInter)
        return;
    Log("Ads: Plugin show inter");
    // Emptied before showing, so a second call shows nothing until another request has loaded.
    isLoadedInter = false;
    m_interstitial->Show();
}

} // namespace Rillway
