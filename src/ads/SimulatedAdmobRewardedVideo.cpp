/*
 * One object serves load after load: a fill allows one Show, whose end sets it back to Idle and
 * raises its events on a later frame.
 */
#include "ads/SimulatedAdmobRewardedVideo.h"

#include "ads/SimulatedAdNetworks.h"

namespace Rillway {

void SimulatedAdmobRewardedVideo::LoadAd(const AdRequest& request, const std::string& unitId)
{
    // A load begun during the show would have its state overwritten with Idle when the video ends.
    if (m_state == State::Loading || m_state == State::Shown)
        return;
    m_state = State::Loading;
    m_networks.AnswerAdmobLoad(
        AdsIDType::Reward, unitId, request.testDevices, m_life,
        [this](bool filled) { m_state = filled ? State::Loaded : State::Idle; }, OnAdLoaded, OnAdFailedToLoad);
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
        // Idle comes first, so a handler of either event can already call LoadAd.
        m_state = State::Idle;
        if (watchedToEnd)
            OnAdRewarded.Raise();
        // The reward handler may have destroyed this object.
        if (!life.expired())
            OnAdClosed.Raise();
    };
    if (!m_networks.BeginAdvert(AdsType::AdsAdmob, AdsIDType::Reward, over))
        m_networks.After(0, m_life, [over] { over(false); });
}

} // namespace Rillway
