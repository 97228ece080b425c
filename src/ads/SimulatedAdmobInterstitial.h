// One interstitial of the simulated first network.
#pragma once

#include "ads/IAdmobClient.h"

#include <memory>
#include <string>

namespace Rillway {

class SimulatedAdNetworks;

class SimulatedAdmobInterstitial : public IAdmobInterstitial {
public:
    SimulatedAdmobInterstitial(SimulatedAdNetworks& networks, std::string unitId)
        : m_networks(networks), m_unitId(std::move(unitId))
    {
    }

    void LoadAd(const AdRequest& request) override;
    // Shows it when it has loaded; shown while another advert is on screen, it closes unseen.
    void Show() override;

private:
    enum class State { Idle, Loading, Loaded, Shown };

    SimulatedAdNetworks& m_networks;
    std::string m_unitId;
    State m_state = State::Idle;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace Rillway
