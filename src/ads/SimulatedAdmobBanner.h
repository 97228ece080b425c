// A banner view of the simulated first network: once loaded it sits on the
// banner strip until it is hidden or destroyed.
#pragma once

#include "ads/IAdmobClient.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace Rillway {

class SimulatedAdNetworks;

class SimulatedAdmobBanner : public IAdmobBannerView {
public:
    SimulatedAdmobBanner(SimulatedAdNetworks& networks, std::string unitId);
    ~SimulatedAdmobBanner() override;
    SimulatedAdmobBanner(const SimulatedAdmobBanner&) = delete;
    SimulatedAdmobBanner& operator=(const SimulatedAdmobBanner&) = delete;

    void LoadAd(const AdRequest& request) override;
    void Hide() override;

private:
    // Checked: the view may outlive the networks when the scene is torn down.
    Ref<SimulatedAdNetworks> m_networks;
    std::string m_unitId;
    bool m_hidden = false;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace Rillway
