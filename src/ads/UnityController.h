// The second network's adapter: rewarded videos only, from a service that loads
// them by itself once it has been started with the game's identifier.
#pragma once

#include "ads/AdvertisementBase.h"
#include "ads/IUnityAdsClient.h"

namespace Rillway {

class UnityController : public ComponentOf<UnityController, AdvertisementBase> {
public:
    UnityController() { adsType = AdsType::AdsUnity; }

    // Starts the service with the game identifier of the configuration.
    void Start() override;

    void ShowBanner() override {}
    void HideBanner() override {}
    void LoadInter() override {}
    void ShowInter() override {}
    // The service loads by itself.
    void LoadRewarded() override {}
    void ShowRewarded() override;
    bool isEnableBanner() override { return false; }
    bool isEnableInter() override { return false; }
    bool isEnableRewarded() override { return true; }
    void SetIdAds(const Ids& /*ids*/) override {}
    bool isRewardedVideoReady() override;

private:
    // The service of the scene's networks, or null.
    static IUnityAdsClient* Service();
    void OnShowResult(ShowResult result);
};

} // namespace Rillway
