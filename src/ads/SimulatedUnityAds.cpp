/*
 * Initialize starts a cycle that keeps one video in stock: StartLoad either makes it ready or
 * tries again after a wait, and the end of a show begins the next load.
 */
#include "ads/SimulatedUnityAds.h"

#include "ads/SimulatedAdNetworks.h"

namespace Rillway {

void SimulatedUnityAds::Initialize(const std::string& gameId, bool /*testMode*/)
{
    if (m_initialized)
        return;
    m_initialized = true;
    m_gameId = gameId;
    StartLoad();
}

void SimulatedUnityAds::StartLoad()
{
    if (m_loading || m_ready)
        return;
    m_loading = true;
    m_networks.RecordLoad(AdsType::AdsUnity, AdsIDType::Reward, m_gameId, {});
    // With loadSeconds at 2, a load begun at 0 that does not fill is answered at about 2 and tried
    // again at about 32.
    m_networks.After(m_networks.settings.For(AdsType::AdsUnity).loadSeconds, m_life, [this] {
        m_loading = false;
        if (m_networks.Fills(AdsType::AdsUnity))
            m_ready = true;
        else
            m_networks.After(kRetrySeconds, m_life, [this] { StartLoad(); });
    });
}

void SimulatedUnityAds::Show(std::function<void(ShowResult)> resultCallback)
{
    auto report = [resultCallback](ShowResult result) {
        if (resultCallback)
            resultCallback(result);
    };
    if (!m_ready) {
        m_networks.After(0, m_life, [report] { report(ShowResult::Failed); });
        return;
    }
    std::weak_ptr<const int> life = m_life;
    bool shown = m_networks.BeginAdvert(AdsType::AdsUnity, AdsIDType::Reward, [this, life, report](bool watched) {
        if (life.expired())
            return;
        report(watched ? ShowResult::Finished : ShowResult::Skipped);
        StartLoad();
    });
    // The video is spent only when it got the screen; a refused show leaves it ready for another
    // try.
    if (shown)
        m_ready = false;
    else
        m_networks.After(0, m_life, [report] { report(ShowResult::Failed); });
}

} // namespace Rillway
