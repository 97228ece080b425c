/*
 * Plays the part of both ad networks on the game's own clock. Load answers and closes are queued
 * by After and delivered from Update once due, so they never arrive during the call that caused
 * them. At most one full-screen advert runs at a time, from BeginAdvert to EndAdvert, while a
 * banner is tracked apart by its owner. Adverts shown are recorded in m_shown, and the running
 * ones refer to their record by index.
 */
#include "ads/SimulatedAdNetworks.h"

#include "ads/AdvertBanner.h"
#include "ads/AdvertOverlay.h"
#include "ads/SimulatedAdmobClient.h"
#include "ads/SimulatedUnityAds.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/Time.h"

#include <algorithm>

namespace Rillway {

namespace {
// Frames are summed in floats: a load due after exactly 1 s must be answered
// on the frame that the game's clock calls 1 s.
constexpr double kDueSlack = 1e-6;
constexpr int kFillSteps = 1'000'000;

// Null when a link is missing, from the component's object to the scene to the named root, so
// callers carry on without a picture.
template <class T>
T* OnRoot(const Component& c, const char* name)
{
    Scene* scene = c.gameObject() ? c.gameObject()->SceneOf() : nullptr;
    GameObject* root = scene ? scene->Find(name) : nullptr;
    return root ? root->GetComponent<T>() : nullptr;
}
} // namespace

SimulatedAdNetworks::SimulatedAdNetworks() : m_unity(std::make_unique<SimulatedUnityAds>(*this)) {}

SimulatedAdNetworks::SimulatedAdNetworks(const SimulatedAdNetworks& other)
    : ComponentOf(other), IAdNetworks(other), settings(other.settings),
      m_unity(std::make_unique<SimulatedUnityAds>(*this))
{
}

SimulatedAdNetworks::~SimulatedAdNetworks() = default;

std::unique_ptr<IAdmobClient> SimulatedAdNetworks::ConnectAdmob()
{
    return std::make_unique<SimulatedAdmobClient>(*this);
}

IUnityAdsClient& SimulatedAdNetworks::UnityAds() { return *m_unity; }

AdvertOverlay* SimulatedAdNetworks::Overlay() const { return OnRoot<AdvertOverlay>(*this, "AdvertPanel"); }

AdvertBanner* SimulatedAdNetworks::Banner() const { return OnRoot<AdvertBanner>(*this, "AdvertBanner"); }

// life is checked at delivery: if it has expired by then, the action is dropped unrun. The order
// number settles ties between equal due times.
void SimulatedAdNetworks::After(double seconds, Life life, std::function<void()> action)
{
    m_pending.push_back({Time::time() + seconds, m_nextOrder++, std::move(life), std::move(action)});
}

// A fill of 1 or more always succeeds and 0 or less never does, without drawing a number. With
// 0.25, a draw below 250000 out of 1000000 succeeds; without a random source such a fraction
// fails.
bool SimulatedAdNetworks::Fills(AdsType network)
{
    double fill = settings.For(network).fill;
    if (fill >= 1)
        return true;
    if (fill <= 0)
        return false;
    IRandomSource* random = Services::Get().random;
    return random && random->Range(0, kFillSteps) < fill * kFillSteps;
}

void SimulatedAdNetworks::RecordLoad(AdsType network, AdsIDType format, const std::string& unitId,
                                     const std::vector<std::string>& testDevices)
{
    m_loads.push_back({network, format, unitId, testDevices, Time::time()});
}

void SimulatedAdNetworks::AnswerAdmobLoad(AdsIDType format, const std::string& unitId,
                                          const std::vector<std::string>& testDevices, Life life,
                                          std::function<void(bool filled)> settle, AdEvent<>& loaded,
                                          AdEvent<const std::string&>& failed)
{
    RecordLoad(AdsType::AdsAdmob, format, unitId, testDevices);
    // loaded and failed are captured by reference, so life must expire no later than the object
    // that holds them.
    After(settings.For(AdsType::AdsAdmob).loadSeconds, std::move(life),
          [this, settle = std::move(settle), &loaded, &failed] {
              // The outcome is decided when the answer is due, not at the request, and settled
              // before the event so that handlers see the new state.
              const bool filled = Fills(AdsType::AdsAdmob);
              settle(filled);
              if (filled)
                  loaded.Raise();
              else
                  failed.Raise(settings.For(AdsType::AdsAdmob).failMessage);
          });
}

void SimulatedAdNetworks::Update(float /*dt*/)
{
    DeliverDueEvents();
    if (!m_onScreen)
        return;
    double now = Time::time();
    if (now + kDueSlack >= m_onScreen->endTime) {
        const ShownAdvert& advert = m_shown[m_onScreen->shownIndex];
        // A reward video counts as watched only if its network's finish setting says so; other
        // formats that reach their end time always do.
        EndAdvert(advert.format != AdsIDType::Reward || settings.For(advert.network).finish);
    } else if (AdvertOverlay* overlay = Overlay()) {
        overlay->SetSecondsLeft(m_onScreen->endTime - now);
    }
}

void SimulatedAdNetworks::DeliverDueEvents()
{
    // Only what is due now and was asked before this frame's delivery began:
    // an event's handler that starts another load waits for a later frame.
    double now = Time::time() + kDueSlack;
    // Events queued by the handlers below get this number or a higher one, so even a zero delay
    // cannot keep the loop running forever.
    std::uint64_t before = m_nextOrder;
    while (true) {
        auto next = m_pending.end();
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
            if (it->due <= now && it->order < before &&
                (next == m_pending.end() || it->due < next->due || (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == m_pending.end())
            return;
        // Taken out of the list before it runs, because the action may queue more events and so
        // invalidate the iterator.
        Pending event = std::move(*next);
        m_pending.erase(next);
        if (!event.life.expired())
            event.action();
    }
}

bool SimulatedAdNetworks::BeginAdvert(AdsType network, AdsIDType format, std::function<void(bool)> onEnd)
{
    if (m_onScreen)
        return false;
    double seconds = settings.For(network).adSeconds;
    m_shown.push_back({network, format, false});
    // Set before the overlay appears, since its dismissal calls EndAdvert, which does nothing
    // without a running advert.
    m_onScreen = OnScreen{m_shown.size() - 1, Time::time() + seconds, std::move(onEnd)};
    if (AdvertOverlay* overlay = Overlay()) {
        overlay->Show(network, format, [this] { EndAdvert(false); });
        overlay->SetSecondsLeft(seconds);
    }
    return true;
}

void SimulatedAdNetworks::EndAdvert(bool watchedToEnd)
{
    if (!m_onScreen)
        return;
    OnScreen ending = std::move(*m_onScreen);
    // Cleared before the overlay is hidden, so a second call for the same advert finds nothing to
    // end and onEnd is queued once.
    m_onScreen.reset();
    m_shown[ending.shownIndex].finished = watchedToEnd;
    if (AdvertOverlay* overlay = Overlay())
        overlay->Hide();
    // The network reports the close the way it reports everything: later.
    After(0, m_alive, [onEnd = std::move(ending.onEnd), watchedToEnd] { onEnd(watchedToEnd); });
}

std::optional<SimulatedAdNetworks::ShownAdvert> SimulatedAdNetworks::Showing() const
{
    if (!m_onScreen)
        return std::nullopt;
    return m_shown[m_onScreen->shownIndex];
}

void SimulatedAdNetworks::ShowBanner(AdsType network, const void* owner)
{
    HideBanner(m_bannerOwner);
    m_bannerOwner = owner;
    m_shown.push_back({network, AdsIDType::Banner, false});
    m_bannerShownIndex = m_shown.size() - 1;
    if (AdvertBanner* banner = Banner())
        banner->Show(network);
}

void SimulatedAdNetworks::HideBanner(const void* owner)
{
    // Only the latest owner can take the banner down, so a replaced one hiding late leaves its
    // successor up.
    if (!owner || owner != m_bannerOwner)
        return;
    // A banner has no length: it has run its course once it is taken down.
    if (m_bannerShownIndex)
        m_shown[*m_bannerShownIndex].finished = true;
    m_bannerOwner = nullptr;
    m_bannerShownIndex.reset();
    if (AdvertBanner* banner = Banner())
        banner->Hide();
}

} // namespace Rillway
