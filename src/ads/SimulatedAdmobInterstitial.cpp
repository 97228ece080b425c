/*
 * A filled load allows one Show, and the close is raised on a later frame whether or not the
 * advert got the screen.
 */
#include "ads/SimulatedAdmobInterstitial.h"

#include "ads/SimulatedAdNetworks.h"

namespace Rillway {

void SimulatedAdmobInterstitial::LoadAd(const AdRequest& request)
{
    if (m_state == State::Loading)
        return;
    m_state = State::Loading;
    m_networks.AnswerAdmobLoad(
        AdsIDType::Inter, m_unitId, request.testDevices, m_life,
        [this](bool filled) { m_state = filled ? State::Loaded : State::Idle; }, OnAdLoaded, OnAdFailedToLoad);
}

void SimulatedAdmobInterstitial::Show()
{
    if (m_state != State::Loaded)
        return;
    // Stays Shown after the close, so another Show does nothing until a new load fills.
    m_state = State::Shown;
    std::weak_ptr<const int> life = m_life;
    auto closed = [this, life](bool) {
        // BeginAdvert takes no life, so the callback checks it here.
        if (!life.expired())
            OnAdClosed.Raise();
    };
    if (!m_networks.BeginAdvert(AdsType::AdsAdmob, AdsIDType::Inter, closed))
        m_networks.After(0, m_life, [closed] { closed(false); });
}

} // namespace Rillway
