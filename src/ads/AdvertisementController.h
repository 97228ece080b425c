// Mediates between the game and the two ad networks: keeps at most one
// interstitial and one rewarded video loaded, chooses a network for every load
// (passing over the networks that failed during this run), shows them on
// request and tells its listeners through four class-wide notifications.
#pragma once

#include "ads/AdsNotification.h"
#include "ads/AdvertisementBase.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Rillway {

// One registration of the scene: the network and the object that holds its adapter.
struct AdsRegistryPair {
    AdsType type = AdsType::AdsAdmob;
    Ref<AdvertisementBase> adsBase;
};

class AdvertisementController : public ComponentOf<AdvertisementController> {
public:
    using IdConfig = std::map<AdsType, AdvertisementBase::Ids>;

    static AdvertisementController* Instance() { return instance.get(); }
    static inline Ref<AdvertisementController> instance;
    // Added to every request of the first network; from the configuration.
    static inline std::string idDeviceTest;

    static inline AdsNotification OnInterstitial_Closed;
    static inline AdsNotification OnRewarded_Loaded;
    static inline AdsNotification OnRewarded_Closed;
    static inline AdsNotification OnRewarded_Rewarded;

    AdvertisementController() = default;
    // A copy keeps the registrations of the scene file; its slots start empty.
    AdvertisementController(const AdvertisementController& other)
        : ComponentOf(other), m_registerPaths(other.m_registerPaths)
    {
    }

    // "adsRegister": [{"type": "AdsAdmob", "adsBase": "Admob"}, ...], each
    // adsBase the path of the adapter's object below this one.
    void Configure(const Json& settings) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // Runs a failed interstitial's retry once its back-off is over.
    void Update(float dt) override;

    // Requests (from the placement policy).
    void ShowBanner();
    void HideBanner();
    void LoadInter();
    void ShowInter();
    void ShowInterAsync(bool isWait);
    void LoadRewarded();
    void ShowRewarded();
    bool CheckRewardedUnity();

    // Callbacks (from the adapters).
    void Callback_Inter_Load_Successed(AdsType adsType);
    void Callback_Inter_Load_Failed(AdsType adsType);
    void Callback_Inter_Closed();
    void Callback_Rewarded_Loaded(AdsType adsType);
    void Callback_Rewarded_LoadFailed(AdsType adsType);
    void Callback_Rewarded_Rewarded();
    void Callback_Rewarded_Closed();

    void GenerateAdsID();
    // A null or empty map sets nothing and loads nothing.
    void SetIDAds(const IdConfig* config, int mode);
    AdvertisementBase* ChoseAdsBanner();
    AdvertisementBase* ChoseAdsInter();
    AdvertisementBase* ChoseAdsRewarded();

    // The seconds a failed interstitial load waits before it is tried again,
    // after `failuresInRow` failures: 2, 4, 8 ... up to 60.
    static double InterRetryDelay(int failuresInRow);

    int idMode = 0;
    AdsType typeMode = AdsType::AdsAdmob;
    std::vector<std::pair<AdsType, Ref<AdvertisementBase>>> listAds;
    std::vector<AdsRegistryPair> adsRegister;
    bool isLoadingInter = false;
    bool isLoadedInter = false;
    Ref<AdvertisementBase> loadedInter;
    std::vector<AdsType> listInterFailed;
    bool isLoadingReward = false;
    bool isLoadedReward = false;
    std::vector<AdsType> listRewardFailed;
    Ref<AdvertisementBase> loadedVideo;
    bool isAsyncInter = false;
    IdConfig idConfigAds;
    // The network of the slot's advert, loading or ready; none when idle.
    std::optional<AdsType> interNetwork;
    std::optional<AdsType> rewardNetwork;

private:
    AdvertisementBase* Adapter(AdsType type) const;
    std::optional<AdsType> TypeOf(const AdvertisementBase* adapter) const;
    // Whether the placement policy's probe lets loads go out.
    static bool Online();

    std::vector<std::pair<AdsType, std::string>> m_registerPaths;
    int m_interFailuresInRow = 0;
    std::optional<double> m_interRetryAt;
};

} // namespace Rillway
