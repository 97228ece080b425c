// The ad plug-in the screens call directly: a rewarded video that reports the
// Gift placement's coins once they are earned (the screen pays them), and
// interstitials on request. It has its own units on the first network and its
// own slots, apart from the mediation controller's.
#pragma once

#include "ads/IAdmobClient.h"
#include "platform/Component.h"

#include <functional>
#include <memory>
#include <optional>

namespace Rillway {

class AdPlugin : public ComponentOf<AdPlugin> {
public:
    using RewardCallback = std::function<void(int reward)>;

    static AdPlugin* Instance() { return instance.get(); }
    static inline Ref<AdPlugin> instance;

    AdPlugin() = default;
    // A copy has its own client and slots.
    AdPlugin(const AdPlugin& other) : ComponentOf(other) {}

    void Awake() override;
    // Loads the first rewarded video.
    void Start() override;

    // Shows the loaded rewarded video; `onReward` is told the Gift placement's
    // coins once the viewer has earned them, and is never called otherwise. The
    // plug-in itself pays nothing.
    // With no video loaded nothing is shown and a load starts.
    void ShowRewardedVideo(RewardCallback onReward);
    // Loads an interstitial, if the plug-in's interstitials are on.
    void RequestInterstitial();
    // Shows the interstitial loaded by RequestInterstitial, if any.
    void ShowInterstitial();

    bool isLoadingRewarded = false;
    bool isLoadedRewarded = false;
    bool isLoadingInter = false;
    bool isLoadedInter = false;

private:
    IAdmobClient* Client();
    void LoadRewarded();
    // The Gift placement's reward in whole coins, or nothing when it has no active rule.
    static std::optional<int> GiftReward();
    static bool Online();

    std::unique_ptr<IAdmobClient> m_client;
    IAdmobRewardedVideo* m_rewarded = nullptr;
    std::unique_ptr<IAdmobInterstitial> m_interstitial;
    RewardCallback m_onReward;
    // Set when a video is shown, cleared when it pays: it pays at most once.
    bool m_rewardOwed = false;
};

} // namespace Rillway
