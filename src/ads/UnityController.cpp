/*
 * Passes the game's calls to the service of the scene's networks, looked up afresh on each call,
 * and turns its results into callbacks of AdvertisementController. Without networks, no video is
 * ready or shown.
 */
#include "ads/UnityController.h"

#include "ads/AdvertisementController.h"
#include "ads/AdvertisementData.h"
#include "ads/IAdNetworks.h"
#include "platform/Services.h"

namespace Rillway {

IUnityAdsClient* UnityController::Service()
{
    IAdNetworks* networks = IAdNetworks::OfScene();
    return networks ? &networks->UnityAds() : nullptr;
}

void UnityController::Start()
{
    IUnityAdsClient* service = Service();
    if (!service)
        return;
    const AdvertisementDataInfo* info = AdvertisementData::GetInstance().FindNetwork(AdsType::AdsUnity);
    if (info && service->isSupported() && !service->isInitialized())
        service->Initialize(info->androidRewardID, false);
    Log(std::string("Ads: Unity rewarded Ads intialized ") + (service->isInitialized() ? "True" : "False"));
}

bool UnityController::isRewardedVideoReady()
{
    IUnityAdsClient* service = Service();
    return service && service->IsReady();
}

void UnityController::ShowRewarded()
{
    Log("Ads: Call Show Rewarded Unity!");
    IUnityAdsClient* service = Service();
    // A show refused here reaches no callback: the close is reported only for a call that got
    // through to the service.
    if (!service || !service->IsReady())
        return;
    // The result comes on a later frame, when this controller may be gone; the checked reference
    // then drops it.
    Ref<UnityController> self(this);
    service->Show([self](ShowResult result) {
        if (UnityController* alive = self.get())
            alive->OnShowResult(result);
    });
}

// Finished gives the reward and then the close; Skipped and Failed give the close alone.
void UnityController::OnShowResult(ShowResult result)
{
    AdvertisementController* controller = AdvertisementController::Instance();
    if (result == ShowResult::Finished) {
        Log("Ads: Rewarded Unity rewarded!");
        if (controller)
            controller->Callback_Rewarded_Rewarded();
    }
    if (controller)
        controller->Callback_Rewarded_Closed();
}

} // namespace Rillway
