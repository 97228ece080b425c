// The first network's client library, as the adapter and the ad plug-in use it:
// banner views, interstitial objects, the shared rewarded-video object and
// requests. Destroying an object (releasing it) destroys the advert it holds.
#pragma once

#include "ads/AdEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace Rillway {

struct AdRequest {
    std::vector<std::string> testDevices;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

class IAdmobBannerView {
public:
    virtual ~IAdmobBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Hide() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
};

class IAdmobInterstitial {
public:
    virtual ~IAdmobInterstitial() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdClosed;
};

class IAdmobRewardedVideo {
public:
    virtual ~IAdmobRewardedVideo() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdRewarded;
    AdEvent<> OnAdClosed;
};

class IAdmobClient {
public:
    virtual ~IAdmobClient() = default;
    virtual std::unique_ptr<IAdmobBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                               AdPosition position) = 0;
    virtual std::unique_ptr<IAdmobInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    // The client's single rewarded-video object, shared by every load and show.
    virtual IAdmobRewardedVideo& RewardedVideo() = 0;
    virtual AdRequest BuildRequest(const std::string& testDeviceId) = 0;
};

} // namespace Rillway
