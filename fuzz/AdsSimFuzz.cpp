// The simulated ad networks' file of --ads-sim. Settings that read drive both
// networks under a configuration that shows an advert at every placement,
// through the placements and then the road through every screen.
#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "FuzzTempFolder.h"

#include "ads/AdNetworkSimSettings.h"
#include "ads/ConfigReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Rillway {
namespace {

// Every placement on, interstitials by count and by time, both networks and the plug-in's.
constexpr const char* kEveryAdvert = R"({
  "adsDataInfo": [
    {"adsType": "AdsAdmob", "piority": 0, "androidBannerID": "b", "androidIntersID": "i", "androidRewardID": "r"},
    {"adsType": "AdsUnity", "piority": 1, "androidBannerID": "", "androidIntersID": "ui", "androidRewardID": "ur"}
  ],
  "showAdsDataInfo": [
    {"position": "Banner", "isActive": true, "type": "Count", "time": 0, "count": 0, "reward": 0},
    {"position": "FirstLoading", "isActive": true, "type": "Count", "time": 0, "count": 0, "reward": 0},
    {"position": "StartGame", "isActive": true, "type": "Count", "time": 0, "count": 1, "reward": 0},
    {"position": "EndGame", "isActive": true, "type": "Count", "time": 0, "count": 1, "reward": 0},
    {"position": "Gift", "isActive": true, "type": "Count", "time": 0, "count": 0, "reward": 50},
    {"position": "DoubleGift", "isActive": true, "type": "Count", "time": 0, "count": 0, "reward": 100},
    {"position": "HomeBack", "isActive": true, "type": "Time", "time": 1, "count": 0, "reward": 0}
  ],
  "adPlugin": {"androidIntersID": "pi", "androidRewardID": "pr", "isInterActive": true}
})";

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string path = FuzzTempFolder::Write("sim.json", std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzGameSetup setup;
    try {
        setup.m_adsSimulation = AdNetworkSimSettings::Load(path);
    } catch (const ConfigError& e) {
        FuzzCheck(std::string_view(e.what()).rfind(path + ": ", 0) == 0 &&
                      std::string_view(e.what()).find('\n') == std::string_view::npos,
                  "a refused simulation file gets one line naming the file", e.what());
        return 0;
    }
    setup.m_adsConfig = FuzzTempFolder::Write("AdsData.json", kEveryAdvert);
    const FuzzGameOutcome outcome = FuzzGame::Play(std::string(FuzzGame::kAdvertRoad) + FuzzGame::kRoad, setup);
    FuzzCheck(outcome.m_status == 0 && outcome.m_err.empty(), "the game runs with any simulation it reads", outcome.m_err);
    return 0;
}
