// The simulated first network's shared rewarded-video object.
#pragma once

#include "ads/IAdmobClient.h"

#include <memory>
#include <string>

namespace Rillway {

class SimulatedAdNetworks;

class SimulatedAdmobRewardedVideo : public IAdmobRewardedVideo {
public:
    explicit SimulatedAdmobRewardedVideo(SimulatedAdNetworks& networks) : m_networks(networks) {}

    void LoadAd(const AdRequest& request, const std::string& unitId) override;
    // A video watched to its end reports the reward, then the close; one closed
    // early or skipped reports only the close.
    void Show() override;

private:
    enum class State { Idle, Loading, Loaded, Shown };

    SimulatedAdNetworks& m_networks;
    State m_state = State::Idle;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

} // namespace Rillway
