#include "ads/SimulatedAdmobRewardedVideo.h"

#include "ads/SimulatedAdNetworks.h"

namespace Rillway {

void SimulatedAdmobRewardedVideo::LoadAd(const AdRequest& request, const std::string& unitId)
{
    if (m_state == State::Loading || m_state == State::Shown)
        return;
    m_state = State::Loading;
    m_networks.RecordLoad(AdsType::AdsAdmob, AdsIDType::Reward, unitId, request.testDevices);
    const NetworkSimSettings& sim = m_networks.settings.For(AdsType::AdsAdmob);
    m_networks.After(sim.loadSeconds, m_life, [this] {
        if (m_networks.Fills(AdsType::AdsAdmob)) {
            m_state = State::Loaded;
            OnAdLoaded.Raise();
        } else {
            m_state = State::Idle;
            OnAdFailedToLoad.Raise(m_networks.settings.For(AdsType::AdsAdmob).failMessage);
        }
    });
}

void SimulatedAdmobRewardedVideo::Show()
{
    if (m_state != State::Loaded)
        return;
    m_state = State::Shown;
    std::weak_ptr<const int> life = m_life;
    auto over = [this, life](bool watchedToEnd) {
        if (life.expired())
            return;
        m_state = State::Idle;
        if (watchedToEnd)
            OnAdRewarded.Raise();
        if (!life.expired())
            OnAdClosed.Raise();
    };
    if (!m_networks.BeginAdvert(AdsType::AdsAdmob, AdsIDType::Reward, over))
        m_networks.After(0, m_life, [over] { over(false); });
}

} // namespace Rillway
