/*
 * Chooses a network adapter for each load and keeps one slot for an interstitial and one for a
 * rewarded video. Awake resolves the registered adapters, OnEnable lists them, and Start hands out
 * the identifiers and starts the first loads, so the three must run in that order. Adapters answer
 * through the Callback methods, which update the slots and raise the notifications. A failed
 * interstitial waits for Update to retry it, while a failed rewarded video is loaded again at
 * once.
 */
#include "ads/AdvertisementController.h"

#include "ads/AdvertisementData.h"
#include "ads/BaseCode.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Services.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace Rillway {

namespace {
bool Contains(const std::vector<AdsType>& list, AdsType type)
{
    return std::find(list.begin(), list.end(), type) != list.end();
}

std::string SecondsText(double seconds)
{
    return std::to_string(static_cast<long>(std::lround(seconds)));
}
} // namespace

void AdvertisementController::Configure(const Json& s)
{
    m_registerPaths.clear();
    for (const auto& entry : s.value("adsRegister", Json::array()))
        m_registerPaths.emplace_back(ParseEnumOrThrow<AdsType>(entry.at("type").get<std::string>(), "adsRegister.type"),
                                     entry.at("adsBase").get<std::string>());
}

void AdvertisementController::Awake()
{
    instance = this;
    idDeviceTest = AdvertisementData::GetInstance().idDeviceTest;
    adsRegister.clear();
    for (const auto& [type, path] : m_registerPaths) {
        GameObject* holder = gameObject()->Find(path);
        // A path that finds no object is kept with a null adapter, which OnEnable leaves out.
        adsRegister.push_back({type, holder ? holder->GetComponent<AdvertisementBase>() : nullptr});
    }
}

void AdvertisementController::OnEnable()
{
    // The Adapter test keeps one entry per network: of two registrations for AdsAdmob the first
    // wins, and a second call adds nothing.
    for (const AdsRegistryPair& pair : adsRegister)
        if (pair.adsBase && !Adapter(pair.type))
            listAds.emplace_back(pair.type, pair.adsBase);
}

void AdvertisementController::Start()
{
    GenerateAdsID();
    SetIDAds(&idConfigAds, 0);
}

void AdvertisementController::Update(float /*dt*/)
{
    if (m_interRetryAt && Time::time() >= *m_interRetryAt) {
        // Cleared before the load, so that a failure reported during it can set a new time that
        // stays.
        m_interRetryAt.reset();
        LoadInter();
    }
}

AdvertisementBase* AdvertisementController::Adapter(AdsType type) const
{
    for (const auto& [t, adapter] : listAds)
        if (t == type)
            return adapter.get();
    return nullptr;
}

std::optional<AdsType> AdvertisementController::TypeOf(const AdvertisementBase* adapter) const
{
    for (const auto& [t, a] : listAds)
        if (a.get() == adapter)
            return t;
    return std::nullopt;
}

bool AdvertisementController::Online()
{
    BaseCode* policy = BaseCode::Instance();
    // Without a placement policy the game counts as online.
    return !policy || policy->isHaveInternet;
}

void AdvertisementController::GenerateAdsID()
{
    idConfigAds = IdConfig();
    // With no AdsAdmob entry the map stays empty, and SetIDAds then loads nothing.
    if (const AdvertisementDataInfo* admob = AdvertisementData::GetInstance().FindNetwork(AdsType::AdsAdmob))
        idConfigAds[AdsType::AdsAdmob] = {{AdsIDType::Banner, admob->androidBannerID},
                                          {AdsIDType::Inter, admob->androidIntersID},
                                          {AdsIDType::Reward, admob->androidRewardID}};
}

void AdvertisementController::SetIDAds(const IdConfig* config, int mode)
{
    Log("Set ID Ads");
    if (!config || config->empty())
        return;
    Log("Number ID Ads:" + std::to_string(config->size()));
    // The identifiers go out before the loads below use them; a network absent from the map keeps
    // its own.
    for (const auto& [type, adapter] : listAds) {
        auto it = config->find(type);
        if (it != config->end() && adapter)
            adapter->SetIdAds(it->second);
    }
    idMode = mode;
    // Mode 2 prefers AdsUnity; any other value, such as the 0 from Start, prefers AdsAdmob.
    typeMode = idMode == 2 ? AdsType::AdsUnity : AdsType::AdsAdmob;
    LoadInter();
    LoadRewarded();
}

AdvertisementBase* AdvertisementController::ChoseAdsBanner()
{
    if (AdvertisementBase* preferred = Adapter(typeMode); preferred && preferred->isEnableBanner())
        return preferred;
    return Adapter(AdsType::AdsAdmob);
}

AdvertisementBase* AdvertisementController::ChoseAdsInter()
{
    AdvertisementBase* preferred = Adapter(typeMode);
    if (preferred && preferred->isEnableInter() && !Contains(listInterFailed, typeMode))
        return preferred;
    // Takes the first usable network in listAds order. With AdsAdmob preferred but failed, that is
    // AdsUnity if it is listed, enabled and has not failed.
    for (const auto& [type, adapter] : listAds)
        if (adapter && adapter->isEnableInter() && !Contains(listInterFailed, type))
            return adapter.get();
    // With no usable network left, AdsAdmob is asked again even if it failed; the retry delay
    // spaces these attempts.
    return Adapter(AdsType::AdsAdmob);
}

AdvertisementBase* AdvertisementController::ChoseAdsRewarded()
{
    AdvertisementBase* preferred = Adapter(typeMode);
    if (preferred && preferred->isEnableRewarded() && !Contains(listRewardFailed, typeMode))
        return preferred;
    for (const auto& [type, adapter] : listAds)
        if (adapter && adapter->isEnableRewarded() && !Contains(listRewardFailed, type))
            return adapter.get();
    // The last resort here is AdsUnity, not AdsAdmob as for interstitials; null if it is not
    // listed.
    return Adapter(AdsType::AdsUnity);
}

void AdvertisementController::ShowBanner()
{
    if (AdvertisementBase* adapter = ChoseAdsBanner())
        adapter->ShowBanner();
}

void AdvertisementController::HideBanner()
{
    if (AdvertisementBase* adapter = ChoseAdsBanner())
        adapter->HideBanner();
}

void AdvertisementController::LoadInter()
{
    if (isLoadedInter || isLoadingInter || !Online())
        return;
    AdvertisementBase* adapter = ChoseAdsInter();
    if (!adapter)
        return;
    // The slot is marked before the adapter is called, so a result reported during the call is not
    // overwritten.
    isLoadingInter = true;
    interNetwork = TypeOf(adapter);
    adapter->LoadInter();
}

void AdvertisementController::LoadRewarded()
{
    if (isLoadedReward || isLoadingReward || !Online())
        return;
    AdvertisementBase* adapter = ChoseAdsRewarded();
    if (!adapter)
        return;
    isLoadingReward = true;
    rewardNetwork = TypeOf(adapter);
    adapter->LoadRewarded();
}

void AdvertisementController::ShowInter()
{
    if (isLoadedInter) {
        // The slot is freed before the advert is shown, so the load started by its close is let
        // through.
        isLoadedInter = false;
        interNetwork.reset();
        if (AdvertisementBase* adapter = loadedInter.get())
            adapter->ShowInter();
        return;
    }
    // Nothing to show: a waiting caller goes on at once.
    OnInterstitial_Closed.Raise();
    LoadInter();
}

void AdvertisementController::ShowInterAsync(bool isWait)
{
    if (!isWait) {
        isAsyncInter = false;
        return;
    }
    if (isLoadedInter) {
        isAsyncInter = false;
        isLoadedInter = false;
        interNetwork.reset();
        if (AdvertisementBase* adapter = loadedInter.get())
            adapter->ShowInter();
        return;
    }
    LoadInter();
    // Callback_Inter_Load_Successed sees this flag and shows the advert as soon as it is ready; a
    // call with false withdraws the request.
    isAsyncInter = true;
}

void AdvertisementController::ShowRewarded()
{
    if (isLoadedReward) {
        isLoadedReward = false;
        rewardNetwork.reset();
        if (AdvertisementBase* adapter = loadedVideo.get())
            adapter->ShowRewarded();
    } else if (CheckRewardedUnity()) {
        // CheckRewardedUnity has just proved that the adapter exists. This video is shown outside
        // the slot, whose flags stay as they are.
        Adapter(AdsType::AdsUnity)->ShowRewarded();
    } else {
        OnRewarded_Closed.Raise();
        LoadRewarded();
    }
}

bool AdvertisementController::CheckRewardedUnity()
{
    AdvertisementBase* unity = Adapter(AdsType::AdsUnity);
    return unity && unity->isRewardedVideoReady();
}

void AdvertisementController::Callback_Inter_Load_Successed(AdsType adsType)
{
    isLoadingInter = false;
    isLoadedInter = true;
    loadedInter = Adapter(adsType);
    interNetwork = adsType;
    m_interFailuresInRow = 0;
    m_interRetryAt.reset();
    // The flag is cleared first so that one request shows one advert; ShowInter finds the slot
    // filled above.
    if (isAsyncInter) {
        isAsyncInter = false;
        ShowInter();
    }
}

double AdvertisementController::InterRetryDelay(int failuresInRow)
{
    if (failuresInRow < 1)
        return 0;
    // Doubles with each failure: 5 gives 32, and 6 gives 64, cut to 60. Limiting the exponent to 6
    // keeps the power small however long the run of failures.
    return std::min(60.0, std::ldexp(1.0, std::min(failuresInRow, 6)));
}

void AdvertisementController::Callback_Inter_Load_Failed(AdsType adsType)
{
    isLoadingInter = false;
    isLoadedInter = false;
    interNetwork.reset();
    listInterFailed.push_back(adsType);
    // A network that keeps failing is asked again less and less often, never
    // within the frame of its failure.
    ++m_interFailuresInRow;
    double delay = InterRetryDelay(m_interFailuresInRow);
    // A third failure in a row at time 100 is retried at 108.
    m_interRetryAt = Time::time() + delay;
    Log("Ads: Inter load retry in " + SecondsText(delay) + " s");
}

void AdvertisementController::Callback_Inter_Closed()
{
    OnInterstitial_Closed.Raise();
    LoadInter();
}

void AdvertisementController::Callback_Rewarded_Loaded(AdsType adsType)
{
    isLoadingReward = false;
    isLoadedReward = true;
    loadedVideo = Adapter(adsType);
    rewardNetwork = adsType;
    OnRewarded_Loaded.Raise();
}

void AdvertisementController::Callback_Rewarded_LoadFailed(AdsType adsType)
{
    isLoadingReward = false;
    isLoadedReward = false;
    rewardNetwork.reset();
    // Listed before the load, so ChoseAdsRewarded passes over this network while another enabled
    // one has not failed.
    listRewardFailed.push_back(adsType);
    LoadRewarded();
}

void AdvertisementController::Callback_Rewarded_Rewarded() { OnRewarded_Rewarded.Raise(); }

// No load is started here; AdmobController loads its next video itself after this call.
void AdvertisementController::Callback_Rewarded_Closed() { OnRewarded_Closed.Raise(); }

} // namespace Rillway
