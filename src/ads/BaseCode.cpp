/*
 * Decides whether a screen's request for an advert goes on to AdvertisementController, and keeps
 * the screen's callbacks until the controller reports back. Start subscribes to the controller's
 * notifications, whose handlers look up the stored callback when the notification arrives.
 * Interstitials must pass the connection check and their placement's rule, while rewarded videos
 * need an active rule and a loaded video. Each kind of callback has one slot, so a new request
 * replaces what an earlier one left there.
 */
#include "ads/BaseCode.h"

#include "ads/AdvertisementController.h"
#include "ads/AdvertisementData.h"
#include "platform/Services.h"
#include "platform/Time.h"

namespace Rillway {

void BaseCode::Awake() { instance = this; }

void BaseCode::Start()
{
    StartTask(CheckInternetConnection());
    // The handlers capture this, so OnDestroy has to hand back all four tokens.
    m_interClosedToken = AdvertisementController::OnInterstitial_Closed.Subscribe([this] {
        if (onInterClose)
            onInterClose();
    });
    m_rewardedLoadedToken = AdvertisementController::OnRewarded_Loaded.Subscribe([this] {
        if (onRewardedLoaded)
            onRewardedLoaded();
    });
    m_rewardedRewardedToken = AdvertisementController::OnRewarded_Rewarded.Subscribe([this] { OnRewardedRewarded(); });
    m_rewardedClosedToken = AdvertisementController::OnRewarded_Closed.Subscribe([this] {
        if (onRewardedClose)
            onRewardedClose();
    });
}

void BaseCode::OnDestroy()
{
    AdvertisementController::OnInterstitial_Closed.Unsubscribe(m_interClosedToken);
    AdvertisementController::OnRewarded_Loaded.Unsubscribe(m_rewardedLoadedToken);
    AdvertisementController::OnRewarded_Rewarded.Unsubscribe(m_rewardedRewardedToken);
    AdvertisementController::OnRewarded_Closed.Unsubscribe(m_rewardedClosedToken);
}

Task BaseCode::CheckInternetConnection()
{
    const AdvertisementData& data = AdvertisementData::GetInstance();
    IConnectivityProbe* probe = Services::Get().probe;
    // With no address there is nothing to ask: the game counts as online.
    if (data.probeUrl.empty() || !probe)
        co_return;
    auto request = probe->Send(data.probeUrl, data.probeTimeoutSeconds);
    std::optional<bool> answer = request->Poll();
    // isHaveInternet stays true until an answer arrives, so requests made meanwhile are treated as
    // online.
    while (!answer) {
        co_await WaitForSeconds(0);
        answer = request->Poll();
    }
    isHaveInternet = *answer;
    Log(std::string("Connection ") + (isHaveInternet ? "True" : "False"));
}

// Not a plain question: a yes resets the shared counter or restarts the shared clock, and a
// count-ruled no moves the counter on, so call it once per request. Banners touch neither.
bool BaseCode::isShouldShowAds(AdsNameSpace _namespace)
{
    const ShowAdvertisementDataInfo* rule = AdvertisementData::GetInstance().FindRule(_namespace);
    if (!rule || !rule->isActive)
        return false;
    if (_namespace == AdsNameSpace::Banner)
        return true;
    // With count 2 and the counter at 0, two requests are refused while it climbs to 2, and the
    // third is granted and resets it.
    if (rule->type == ShowAdsType::Count) {
        if (currentCount >= rule->count) {
            currentCount = 0;
            return true;
        }
        currentCount += 1;
        return false;
    }
    double now = Time::time();
    // lastTimeShow starts at minus infinity, so the first request passes. With time 30 and a last
    // show at 100, a request at 130 is refused and one at 131 passes.
    if (now - lastTimeShow > static_cast<double>(rule->time)) {
        lastTimeShow = now;
        return true;
    }
    return false;
}

void BaseCode::ShowBanner()
{
    if (isHaveInternet && isShouldShowAds(AdsNameSpace::Banner))
        if (auto* controller = AdvertisementController::Instance())
            controller->ShowBanner();
}

void BaseCode::HideBanner()
{
    if (auto* controller = AdvertisementController::Instance())
        controller->HideBanner();
}

void BaseCode::ShowInterstitial(AdsNameSpace _namespace, InterstitalCallback myCallback)
{
    if (AdvertisementController* controller = TakeInterstitialTurn(_namespace, std::move(myCallback)))
        controller->ShowInter();
}

void BaseCode::ShowInterstitialAsync(AdsNameSpace _namespace, bool isWait, InterstitalCallback myCallback)
{
    if (AdvertisementController* controller = TakeInterstitialTurn(_namespace, std::move(myCallback)))
        controller->ShowInterAsync(isWait);
}

AdvertisementController* BaseCode::TakeInterstitialTurn(AdsNameSpace _namespace, InterstitalCallback myCallback)
{
    onInterClose = nullptr;
    AdvertisementController* controller = AdvertisementController::Instance();
    // The connection is tested first, so an offline request does not use up a count or a time
    // slot.
    if (!isHaveInternet || !isShouldShowAds(_namespace) || !controller) {
        if (myCallback)
            myCallback();
        return nullptr;
    }
    onInterClose = std::move(myCallback);
    return controller;
}

bool BaseCode::CheckRewarded(RewardedCallback _callback)
{
    onRewardedLoaded = nullptr;
    // While offline the callback is not kept, so no later load runs it.
    if (!isHaveInternet)
        return false;
    AdvertisementController* controller = AdvertisementController::Instance();
    if (controller && (controller->isLoadedReward || controller->CheckRewardedUnity()))
        return true;
    onRewardedLoaded = std::move(_callback);
    return false;
}

void BaseCode::ShowRewardedVideo(AdsNameSpace _namespace, RewardedCallback _callbackReward,
                                 RewardedCallback _callbackClose)
{
    const ShowAdvertisementDataInfo* rule = AdvertisementData::GetInstance().FindRule(_namespace);
    // Only isActive matters here; the rule's count and time are not consulted. Returning before
    // the slots are cleared leaves an earlier video's callbacks in place.
    if (!rule || !rule->isActive)
        return;
    onRewardedReward = nullptr;
    onRewardedClose = nullptr;
    m_rewardOwed = false;
    AdvertisementController* controller = AdvertisementController::Instance();
    if (!isHaveInternet || !controller || !(controller->isLoadedReward || controller->CheckRewardedUnity())) {
        if (_callbackClose)
            _callbackClose();
        return;
    }
    Log("Ads: Show rewarded");
    controller->ShowRewarded();
    onRewardedReward = std::move(_callbackReward);
    onRewardedClose = std::move(_callbackClose);
    m_rewardOwed = true;
}

void BaseCode::OnRewardedRewarded()
{
    if (!m_rewardOwed || !onRewardedReward)
        return;
    // Cleared before the callback runs, because that callback may ask for another video, whose own
    // flag would otherwise be wiped.
    m_rewardOwed = false;
    onRewardedReward();
}

void BaseCode::SetShowRate(const std::map<AdsNameSpace, int>& _data)
{
    if (!_data.empty())
        showRate = _data;
}

} // namespace Rillway
