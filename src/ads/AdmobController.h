// The first network's adapter: banner, interstitial and rewarded video through
// its client library, reporting every load, failure, reward and close to the
// mediation controller.
#pragma once

#include "ads/AdvertisementBase.h"
#include "ads/IAdmobClient.h"

#include <memory>

namespace Rillway {

class AdmobController : public ComponentOf<AdmobController, AdvertisementBase> {
public:
    AdmobController() = default;
    // A copy keeps the settings; the client and its adverts are its own.
    AdmobController(const AdmobController& other);

    // "adsType": the network to report as (the first network unless set).
    void Configure(const Json& settings) override;

    void ShowBanner() override;
    void HideBanner() override;
    void LoadInter() override;
    void ShowInter() override;
    void LoadRewarded() override;
    void ShowRewarded() override;
    bool isEnableBanner() override { return true; }
    bool isEnableInter() override { return true; }
    bool isEnableRewarded() override { return true; }
    void SetIdAds(const Ids& ids) override;

    std::unique_ptr<IAdmobInterstitial> interstitialAdView;
    std::unique_ptr<IAdmobBannerView> bannerAdView;
    IAdmobRewardedVideo* rewardedAdView = nullptr;
    AdRequest request;
    // A rewarded load or show of this adapter is outstanding; the shared
    // object's events are ignored while it is not.
    bool isSelectedAds = false;

private:
    // The client library, taken on first use.
    IAdmobClient* Client();
    void BuildRequest();
    void DestroyInterstitial();
    void DestroyBanner();

    void OnInterLoaded();
    void OnInterFailed(const std::string& message);
    void OnInterClosed();
    void OnRewardedLoaded();
    void OnRewardedFailed(const std::string& message);
    void OnRewardedRewarded();
    void OnRewardedClosed();

    std::unique_ptr<IAdmobClient> m_client;
    int m_interLoadedToken = 0, m_interFailedToken = 0, m_interClosedToken = 0;
    int m_bannerLoadedToken = 0, m_bannerFailedToken = 0;
};

} // namespace Rillway
