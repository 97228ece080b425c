// The simulated second network's service: once initialised it loads a rewarded
// video by itself, and the next one after each show; a load that does not fill
// is tried again later, at the service's own pace.
#pragma once

#include "ads/IUnityAdsClient.h"

#include <memory>
#include <string>

namespace Rillway {

class SimulatedAdNetworks;

class SimulatedUnityAds : public IUnityAdsClient {
public:
    // Game seconds between a load that did not fill and the next try.
    static constexpr double kRetrySeconds = 30;

    explicit SimulatedUnityAds(SimulatedAdNetworks& networks) : m_networks(networks) {}

    bool isSupported() override { return true; }
    bool isInitialized() override { return m_initialized; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() override { return m_ready; }
    // With no video ready, or another advert on screen, the result is Failed.
    void Show(std::function<void(ShowResult)> resultCallback) override;

private:
    void StartLoad();

    SimulatedAdNetworks& m_networks;
    std::string m_gameId;
    bool m_initialized = false;
    bool m_ready = false;
    bool m_loading = false;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace Rillway
