// The placement policy through which the screens ask for adverts: each
// placement's count or time rule from the configuration, the connectivity probe,
// and the screens' callbacks, kept until the next request of their kind.
#pragma once

#include "ads/AdsNameSpace.h"
#include "ads/AdsNotification.h"
#include "platform/Component.h"

#include <functional>
#include <limits>
#include <map>

namespace Rillway {

class AdvertisementController;

class BaseCode : public ComponentOf<BaseCode> {
public:
    using InterstitalCallback = std::function<void()>;
    using RewardedCallback = std::function<void()>;

    static BaseCode* Instance() { return instance.get(); }
    static inline Ref<BaseCode> instance;

    BaseCode() = default;
    // A copy starts afresh: no callbacks, no subscriptions, no probe.
    BaseCode(const BaseCode& other) : ComponentOf(other) {}

    void Awake() override;
    // Starts the probe and subscribes to the controller's notifications.
    void Start() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    // `myCallback` runs when the interstitial step is over: at once when no
    // advert is due or none can be shown, else when the advert closes.
    void ShowInterstitial(AdsNameSpace _namespace, InterstitalCallback myCallback);
    void ShowInterstitialAsync(AdsNameSpace _namespace, bool isWait, InterstitalCallback myCallback);
    // Whether a rewarded video is ready; if not, `_callback` runs once one has loaded.
    bool CheckRewarded(RewardedCallback _callback);
    // `_callbackReward` runs (at most once) when the viewer earns the reward,
    // `_callbackClose` when the video is over or cannot be shown. A placement
    // without an active rule runs neither.
    void ShowRewardedVideo(AdsNameSpace _namespace, RewardedCallback _callbackReward, RewardedCallback _callbackClose);
    // Keeps a table placement -> rate when it is not empty.
    void SetShowRate(const std::map<AdsNameSpace, int>& _data);

    bool isHaveInternet = true;
    InterstitalCallback onInterClose;
    RewardedCallback onRewardedLoaded;
    RewardedCallback onRewardedReward;
    RewardedCallback onRewardedClose;
    // One counter for all count-ruled placements, one time for all time-ruled ones.
    float currentCount = 0;
    double lastTimeShow = -std::numeric_limits<double>::infinity();
    std::map<AdsNameSpace, int> showRate;

private:
    bool isShouldShowAds(AdsNameSpace _namespace);
    // The steps both interstitial requests share: the callback runs at once and no
    // controller is answered when the rule or the connection says no advert.
    AdvertisementController* TakeInterstitialTurn(AdsNameSpace _namespace, InterstitalCallback myCallback);
    Task CheckInternetConnection();
    void OnRewardedRewarded();

    // Set when a rewarded video is shown, cleared when its reward is paid: a
    // network that reports the reward twice, or after the close, pays once.
    bool m_rewardOwed = false;
    AdsNotification::Token m_interClosedToken = 0, m_rewardedLoadedToken = 0, m_rewardedRewardedToken = 0,
                           m_rewardedClosedToken = 0;
};

} // namespace Rillway
