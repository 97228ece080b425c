/*
 * A load is answered through the networks host on a later frame, and a filled one puts this view
 * on the banner strip until Hide or destruction takes it off.
 */
#include "ads/SimulatedAdmobBanner.h"

#include "ads/SimulatedAdNetworks.h"

namespace Rillway {

SimulatedAdmobBanner::SimulatedAdmobBanner(SimulatedAdNetworks& networks, std::string unitId)
    : m_networks(&networks), m_unitId(std::move(unitId))
{
}

SimulatedAdmobBanner::~SimulatedAdmobBanner()
{
    if (SimulatedAdNetworks* networks = m_networks.get())
        networks->HideBanner(this);
}

void SimulatedAdmobBanner::LoadAd(const AdRequest& request)
{
    SimulatedAdNetworks* networks = m_networks.get();
    if (!networks)
        return;
    m_hidden = false;
    networks->AnswerAdmobLoad(
        AdsIDType::Banner, m_unitId, request.testDevices, m_life,
        [this, networks](bool filled) {
            // A Hide called while the load was pending wins: OnAdLoaded is still raised, but the
            // view stays off the strip.
            if (filled && !m_hidden)
                networks->ShowBanner(AdsType::AdsAdmob, this);
        },
        OnAdLoaded, OnAdFailedToLoad);
}

void SimulatedAdmobBanner::Hide()
{
    m_hidden = true;
    if (SimulatedAdNetworks* networks = m_networks.get())
        networks->HideBanner(this);
}

} // namespace Rillway
