/*
 * Drives one network's banner, interstitial and rewarded video through a client connected on first
 * use. A load subscribes to the advert's events before it starts; the handlers update the loading
 * and loaded flags and report to AdvertisementController, which decides what happens next.
 * Identifiers have to arrive through SetIdAds before a load uses them. Banner and interstitial get
 * a new view for each load, while the rewarded video is one shared object whose events count only
 * while isSelectedAds is set.
 */
#include "ads/AdmobController.h"

#include "ads/AdvertisementController.h"
#include "ads/IAdNetworks.h"
#include "platform/Json.h"
#include "platform/Services.h"

namespace Rillway {

AdmobController::AdmobController(const AdmobController& other) : ComponentOf(other) {}

void AdmobController::Configure(const Json& s)
{
    if (s.contains("adsType"))
        adsType = ParseEnumOrThrow<AdsType>(s["adsType"].get<std::string>(), "adsType");
}

IAdmobClient* AdmobController::Client()
{
    // Without an IAdNetworks in the scene this stays null, so callers check the result and the
    // next call tries again.
    if (!m_client)
        if (IAdNetworks* networks = IAdNetworks::OfScene())
            m_client = networks->ConnectAdmob();
    return m_client.get();
}

void AdmobController::BuildRequest()
{
    // Made again before each load, so it carries the idDeviceTest of that moment.
    if (IAdmobClient* client = Client())
        request = client->BuildRequest(AdvertisementController::idDeviceTest);
}

void AdmobController::SetIdAds(const Ids& ids)
{
    auto id = [&ids](AdsIDType format) {
        auto it = ids.find(format);
        // A format missing from the map gives an empty identifier, which replaces the earlier one.
        return it == ids.end() ? std::string() : it->second;
    };
    if (isEnableBanner())
        idBanner = id(AdsIDType::Banner);
    if (isEnableInter())
        idInter = id(AdsIDType::Inter);
    if (isEnableRewarded())
        idRewarded = id(AdsIDType::Reward);
}

// Banner.

void AdmobController::DestroyBanner()
{
    if (!bannerAdView)
        return;
    bannerAdView->OnAdLoaded.Unsubscribe(m_bannerLoadedToken);
    bannerAdView->OnAdFailedToLoad.Unsubscribe(m_bannerFailedToken);
    bannerAdView.reset();
}

void AdmobController::ShowBanner()
{
    Log("Ads: Call Show banner Admob id:" + idBanner);
    IAdmobClient* client = Client();
    if (!client)
        return;
    // Reached only with a client, so a missing one leaves the current banner in place.
    DestroyBanner();
    bannerAdView = client->CreateBannerView(idBanner, AdSize::SmartBanner, AdPosition::Bottom);
    BuildRequest();
    m_bannerLoadedToken = bannerAdView->OnAdLoaded.Subscribe([] { Log("Ads: Callback Banner Admob load Successed!"); });
    m_bannerFailedToken = bannerAdView->OnAdFailedToLoad.Subscribe(
        [](const std::string& message) { Log("Ads: Callback Banner Admob load failed! " + message); });
    bannerAdView->LoadAd(request);
}

void AdmobController::HideBanner()
{
    if (bannerAdView)
        bannerAdView->Hide();
}

// Interstitial.

void AdmobController::DestroyInterstitial()
{
    if (!interstitialAdView)
        return;
    interstitialAdView->OnAdLoaded.Unsubscribe(m_interLoadedToken);
    interstitialAdView->OnAdFailedToLoad.Unsubscribe(m_interFailedToken);
    interstitialAdView->OnAdClosed.Unsubscribe(m_interClosedToken);
    interstitialAdView.reset();
}

void AdmobController::LoadInter()
{
    Log("Ads: Call Load inter Admob id:" + idInter);
    if (isLoadedInter || isLoadingInter)
        return;
    IAdmobClient* client = Client();
    if (!client)
        return;
    // Set only once there is a client; otherwise the guard above would block every later load.
    isLoadingInter = true;
    DestroyInterstitial();
    interstitialAdView = client->CreateInterstitial(idInter);
    // Subscribed before LoadAd, so a result reported during that call is not missed.
    m_interLoadedToken = interstitialAdView->OnAdLoaded.Subscribe([this] { OnInterLoaded(); });
    m_interFailedToken =
        interstitialAdView->OnAdFailedToLoad.Subscribe([this](const std::string& m) { OnInterFailed(m); });
    m_interClosedToken = interstitialAdView->OnAdClosed.Subscribe([this] { OnInterClosed(); });
    BuildRequest();
    interstitialAdView->LoadAd(request);
}

void AdmobController::OnInterLoaded()
{
    Log("Ads: Callback Inter Admob load Successed!");
    // Both flags change before the controller is told: with isAsyncInter set it calls ShowInter at
    // once, which tests isLoadedInter.
    isLoadingInter = false;
    isLoadedInter = true;
    if (auto* controller = AdvertisementController::Instance())
        controller->Callback_Inter_Load_Successed(adsType);
}

void AdmobController::OnInterFailed(const std::string& message)
{
    Log("Ads: Callback Inter Admob load failed! " + message);
    // Clearing this lets the controller's delayed retry pass the guard in LoadInter.
    isLoadingInter = false;
    if (auto* controller = AdvertisementController::Instance())
        controller->Callback_Inter_Load_Failed(adsType);
}

void AdmobController::OnInterClosed()
{
    // A fresh interstitial replaces the one that was shown.
    LoadInter();
    // The controller then asks for a load too; if that reaches this adapter while the load above
    // is running, the guard drops it.
    if (auto* controller = AdvertisementController::Instance())
        controller->Callback_Inter_Closed();
}

void AdmobController::ShowInter()
{
    Log("Ads: Call Show Inter Admob id:" + idInter);
    if (isLoadedInter) {
        Log("Ads: Show Inter Admob true!");
        interstitialAdView->Show();
        isLoadedInter = false;
    } else if (isLoadingInter) {
        Log("Ads: Show Inter Admob false! (loading)");
    } else {
        Log("Ads: Show Inter Admob false! (reload)");
        // Only starts the load; the advert is not shown on arrival unless the controller asks
        // again.
        LoadInter();
    }
}

// Rewarded video.

void AdmobController::LoadRewarded()
{
    Log("Ads: Call Load Rewarded Admob id:" + idRewarded);
    if (isLoadedRewarded || isLoadingRewarded)
        return;
    IAdmobClient* client = Client();
    if (!client)
        return;
    // Must precede LoadAd, as the rewarded handlers ignore events while this is false.
    isSelectedAds = true;
    isLoadingRewarded = true;
    // The client owns the object. Subscribing again on each load would run the handlers several
    // times per event.
    if (!rewardedAdView) {
        // The shared object's events stay subscribed for the adapter's life.
        rewardedAdView = &client->RewardedVideo();
        rewardedAdView->OnAdLoaded.Subscribe([this] { OnRewardedLoaded(); });
        rewardedAdView->OnAdFailedToLoad.Subscribe([this](const std::string& m) { OnRewardedFailed(m); });
        rewardedAdView->OnAdRewarded.Subscribe([this] { OnRewardedRewarded(); });
        rewardedAdView->OnAdClosed.Subscribe([this] { OnRewardedClosed(); });
    }
    BuildRequest();
    rewardedAdView->LoadAd(request, idRewarded);
}

void AdmobController::OnRewardedLoaded()
{
    if (!isSelectedAds)
        return;
    Log("Ads: Callback Rewarded Admob load Successed!");
    isLoadedRewarded = true;
    isLoadingRewarded = false;
    if (auto* controller = AdvertisementController::Instance())
        controller->Callback_Rewarded_Loaded(adsType);
}

void AdmobController::OnRewardedFailed(const std::string& message)
{
    if (!isSelectedAds)
        return;
    // Cleared before the controller is told, because its callback starts a new load at once; if
    // that comes here, it sets the flag again, and clearing it later would silence the new load's
    // events.
    isSelectedAds = false;
    Log("Ads: Callback Rewarded Admob load failed! " + message);
    isLoadingRewarded = false;
    if (auto* controller = AdvertisementController::Instance())
        controller->Callback_Rewarded_LoadFailed(adsType);
}

void AdmobController::OnRewardedRewarded()
{
    if (!isSelectedAds)
        return;
    Log("Ads: Rewarded Admob rewarded!");
    if (auto* controller = AdvertisementController::Instance())
        controller->Callback_Rewarded_Rewarded();
}

void AdmobController::OnRewardedClosed()
{
    if (!isSelectedAds)
        return;
    isSelectedAds = false;
    Log("Ads: Rewarded Admob closed!");
    if (auto* controller = AdvertisementController::Instance())
        controller->Callback_Rewarded_Closed();
    // Comes after the close is reported and sets isSelectedAds again. The controller's slot is
    // filled when OnRewardedLoaded reports the new video.
    LoadRewarded();
}

void AdmobController::ShowRewarded()
{
    Log("Ads: Call Show Rewarded Admob id:" + idRewarded);
    if (isLoadedRewarded) {
        Log("Ads: Show Rewarded Admob true!");
        isSelectedAds = true;
        rewardedAdView->Show();
        isLoadedRewarded = false;
    } else if (isLoadingRewarded) {
        Log("Ads: Show Rewarded Admob false! (loading)");
    } else {
        Log("Ads: Show Rewarded Admob false! (reload)");
        LoadRewarded();
    }
}

} // namespace Rillway
