// The advert configuration of --ads-config (data/AdsData.json), read as the
// game reads it. A configuration that reads runs the game's adverts: every
// placement asked for, then the road through every screen.
#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "FuzzTempFolder.h"

#include "ads/AdvertisementData.h"
#include "ads/ConfigReader.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace Rillway {
namespace {

const std::string& Shipped()
{
    static const std::string text = [] {
        std::ifstream in(AdvertisementData::ShippedPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    FuzzGameSetup setup;
    setup.m_adsConfig = FuzzTempFolder::Write("AdsData.json", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        AdvertisementData::Load(setup.m_adsConfig);
    } catch (const ConfigError& e) {
        FuzzCheck(std::string_view(e.what()).rfind(setup.m_adsConfig + ": ", 0) == 0 &&
                      std::string_view(e.what()).find('\n') == std::string_view::npos,
                  "a refused configuration gets one line naming the file", e.what());
        return 0;
    }
    const FuzzGameOutcome outcome = FuzzGame::Play(std::string(FuzzGame::kAdvertRoad) + FuzzGame::kRoad, setup);
    FuzzCheck(outcome.m_status == 0 && outcome.m_err.empty(), "the game runs with any configuration it reads", outcome.m_err);
    // A seed is the shipped file, so the tests keep the roads in step with the scene.
    FuzzCheck(!(outcome.AnyTapRefused() && std::string_view(reinterpret_cast<const char*>(data), size) == Shipped()),
              "the roads take every tap with the shipped configuration", outcome.m_out);
    return 0;
}
