// A client of the simulated first network: its banner views, interstitials and
// one shared rewarded-video object, all answered through the simulated networks.
#pragma once

#include "ads/IAdmobClient.h"
#include "ads/SimulatedAdmobRewardedVideo.h"

namespace Rillway {

class SimulatedAdNetworks;

class SimulatedAdmobClient : public IAdmobClient {
public:
    explicit SimulatedAdmobClient(SimulatedAdNetworks& networks) : m_networks(networks), m_rewarded(networks) {}

    std::unique_ptr<IAdmobBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) override;
    std::unique_ptr<IAdmobInterstitial> CreateInterstitial(const std::string& unitId) override;
    IAdmobRewardedVideo& RewardedVideo() override { return m_rewarded; }
    AdRequest BuildRequest(const std::string& testDeviceId) override { return AdRequest{{testDeviceId}}; }

private:
    SimulatedAdNetworks& m_networks;
    SimulatedAdmobRewardedVideo m_rewarded;
};

} // namespace Rillway
