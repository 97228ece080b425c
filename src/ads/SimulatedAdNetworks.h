// The two ad networks, simulated: no network's client library exists here, so
// each answers loads after a delay in game time, fills with a seeded chance or
// fails, and shows its advert on the AdvertPanel overlay for its length. Every
// event reaches the game on a later frame, never inside the call that caused it.
#pragma once

#include "ads/AdEvent.h"
#include "ads/AdNetworkSimSettings.h"
#include "ads/AdsIDType.h"
#include "ads/IAdNetworks.h"
#include "platform/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class AdvertBanner;
class AdvertOverlay;
class SimulatedUnityAds;

class SimulatedAdNetworks : public ComponentOf<SimulatedAdNetworks>, public IAdNetworks {
public:
    struct ShownAdvert {
        AdsType network;
        AdsIDType format;
        // Ran its whole length (a rewarded video: and was watched to the end).
        bool finished;
    };
    struct LoadRecord {
        AdsType network;
        AdsIDType format;
        std::string unitId;
        std::vector<std::string> testDevices;
        double time;
    };
    // Ends with the object whose events it carries.
    using Life = std::weak_ptr<const void>;

    SimulatedAdNetworks();
    // A copy takes the settings; its networks start afresh.
    SimulatedAdNetworks(const SimulatedAdNetworks& other);
    ~SimulatedAdNetworks() override;

    std::unique_ptr<IAdmobClient> ConnectAdmob() override;
    IUnityAdsClient& UnityAds() override;

    // Delivers the events that are due and ends the advert on screen when its time is up.
    void Update(float dt) override;

    AdNetworkSimSettings settings;

    // What the simulated clients use.
    // Runs `action` on a later frame, `seconds` of game time from now, while `life` lasts.
    void After(double seconds, Life life, std::function<void()> action);
    // Whether a load fills. The game's random source is drawn only when the
    // answer is in doubt, so that certain networks leave its sequence alone.
    bool Fills(AdsType network);
    void RecordLoad(AdsType network, AdsIDType format, const std::string& unitId,
                    const std::vector<std::string>& testDevices);
    // A load of the first network's `format`: recorded, and answered after the network's
    // load delay while `life` lasts, `settle(filled)` first, then `loaded`, or `failed`
    // with the network's message.
    void AnswerAdmobLoad(AdsIDType format, const std::string& unitId, const std::vector<std::string>& testDevices,
                         Life life, std::function<void(bool filled)> settle, AdEvent<>& loaded,
                         AdEvent<const std::string&>& failed);
    // Puts a full-screen advert up for the network's advert length; false when
    // one is already on screen. `onEnd(watchedToEnd)` runs when it is over:
    // false when it was closed early, or when a rewarded video was skipped.
    bool BeginAdvert(AdsType network, AdsIDType format, std::function<void(bool watchedToEnd)> onEnd);
    // The banner strip; `owner` names the banner view that holds it.
    void ShowBanner(AdsType network, const void* owner);
    void HideBanner(const void* owner);

    // The full-screen advert on screen, if any.
    std::optional<ShownAdvert> Showing() const;
    // Every advert shown in this run, in order.
    const std::vector<ShownAdvert>& Shown() const { return m_shown; }
    const std::vector<LoadRecord>& Loads() const { return m_loads; }

private:
    struct Pending {
        double due;
        std::uint64_t order;
        Life life;
        std::function<void()> action;
    };
    struct OnScreen {
        std::size_t shownIndex;
        double endTime;
        std::function<void(bool)> onEnd;
    };
    void DeliverDueEvents();
    // Takes the advert off the screen and tells its network on a later frame.
    void EndAdvert(bool watchedToEnd);
    AdvertOverlay* Overlay() const;
    AdvertBanner* Banner() const;

    std::vector<Pending> m_pending;
    std::uint64_t m_nextOrder = 0;
    std::optional<OnScreen> m_onScreen;
    std::vector<ShownAdvert> m_shown;
    std::vector<LoadRecord> m_loads;
    const void* m_bannerOwner = nullptr;
    std::optional<std::size_t> m_bannerShownIndex;
    std::unique_ptr<SimulatedUnityAds> m_unity;
    // The life of the events this host schedules for itself.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

} // namespace Rillway
