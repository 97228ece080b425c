// A fresh game for each advert test: the real scene, a configuration written
// for the test, the simulated networks tuned before the first frame.
#pragma once

#include "ads/AdPlugin.h"
#include "ads/AdvertisementController.h"
#include "ads/AdvertisementData.h"
#include "ads/BaseCode.h"
#include "ads/SimulatedAdNetworks.h"
#include "platform/Json.h"
#include "support/GameFixture.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Rillway::Testing {

// One show rule: a count rule's value is its count, a time rule's its time.
inline Json Rule(const std::string& position, const std::string& type, double value, bool active = true,
                 double reward = 0)
{
    bool count = type == "Count";
    return {{"position", position}, {"isActive", active}, {"type", type}, {"time", count ? 0.0 : value},
            {"count", count ? value : 0.0}, {"reward", reward}};
}

// Both networks with identifiers of their own, so that a test can tell whose load it sees.
inline Json TestConfig(const std::vector<Json>& rules, bool pluginInterstitials = true)
{
    Json networks = Json::array();
    networks.push_back({{"adsType", "AdsAdmob"},
                        {"androidBannerID", "admob-banner"},
                        {"androidIntersID", "admob-inter"},
                        {"androidRewardID", "admob-reward"}});
    networks.push_back(
        {{"adsType", "AdsUnity"}, {"androidBannerID", ""}, {"androidIntersID", ""}, {"androidRewardID", "unity-game"}});
    return {{"idDeviceTest", "TEST-DEVICE"},
            {"adsDataInfo", networks},
            {"showAdsDataInfo", rules},
            {"adPlugin",
             {{"androidIntersID", "plugin-inter"},
              {"androidRewardID", "plugin-reward"},
              {"isInterActive", pluginInterstitials}}}};
}

// An advert configuration of the test's own, in force until it goes out of
// scope; then the shipped one is back. Use it before the game starts, since the
// advert objects read the configuration at their first frame.
class ScopedAdsConfig {
public:
    ScopedAdsConfig() = default;
    ScopedAdsConfig(const ScopedAdsConfig&) = delete;
    ScopedAdsConfig& operator=(const ScopedAdsConfig&) = delete;
    ~ScopedAdsConfig() { AdvertisementData::UseFile(""); }

    // Makes `config` the advert configuration (read now; the file is gone again at once).
    void Use(const Json& config)
    {
        std::string folder = MakeTempFolder();
        std::string path = folder + "/AdsData.json";
        std::ofstream(path) << config.dump(2);
        AdvertisementData::UseFile(path);
        AdvertisementData::GetInstance();
        std::filesystem::remove_all(folder);
    }
};

class AdsFixture : public GameFixture {
protected:
    void UseConfig(const Json& config) { m_config.Use(config); }

    // Loads the game, lets `tune` set the networks up, and runs the first frame.
    void StartGame(const std::function<void(AdNetworkSimSettings&)>& tune = {})
    {
        LoadGame(false);
        if (tune)
            tune(Networks().settings);
        loop->Step(0);
    }

    SimulatedAdNetworks& Networks() { return *scene->FindObjectOfType<SimulatedAdNetworks>(); }
    AdvertisementController& Controller() { return *AdvertisementController::Instance(); }
    BaseCode& Policy() { return *BaseCode::Instance(); }
    AdPlugin& Plugin() { return *AdPlugin::Instance(); }
    void Advance(double seconds) { loop->Advance(seconds); }

    // Loads the networks were asked for, of one unit.
    int LoadsOf(const std::string& unitId)
    {
        const auto& loads = Networks().Loads();
        return static_cast<int>(std::count_if(loads.begin(), loads.end(), [&](const auto& l) { return l.unitId == unitId; }));
    }
    std::vector<double> LoadTimesOf(const std::string& unitId)
    {
        std::vector<double> times;
        for (const auto& l : Networks().Loads())
            if (l.unitId == unitId)
                times.push_back(l.time);
        return times;
    }
    // The log lines written since the last call.
    std::vector<std::string> NewLog() { return services.log.TakeNew(); }

private:
    ScopedAdsConfig m_config;
};

// Records the order in which the controller's notifications are raised.
class NotificationRecorder {
public:
    NotificationRecorder()
    {
        Watch(AdvertisementController::OnInterstitial_Closed, "interClosed");
        Watch(AdvertisementController::OnRewarded_Loaded, "rewardLoaded");
        Watch(AdvertisementController::OnRewarded_Rewarded, "rewarded");
        Watch(AdvertisementController::OnRewarded_Closed, "rewardClosed");
    }
    ~NotificationRecorder()
    {
        for (auto& [notification, token] : m_tokens)
            notification->Unsubscribe(token);
    }
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    std::vector<std::string> events;

private:
    void Watch(AdsNotification& notification, const std::string& name)
    {
        m_tokens.emplace_back(&notification, notification.Subscribe([this, name] { events.push_back(name); }));
    }
    std::vector<std::pair<AdsNotification*, AdsNotification::Token>> m_tokens;
};

} // namespace Rillway::Testing
