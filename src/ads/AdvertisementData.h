// The advert configuration ("Data/AdsData"): the networks' identifiers, each
// placement's show rule, the ad plug-in's units and the connectivity probe.
#pragma once

#include "ads/AdPluginDataInfo.h"
#include "ads/AdvertisementDataInfo.h"
#include "ads/ShowAdvertisementDataInfo.h"
#include "platform/JsonFwd.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class AdvertisementData {
public:
    // Loaded on first use from the chosen file and then kept. A file that cannot
    // be used leaves a configuration with no network and no rule, and its
    // one-line error in `loadError` and in the log.
    static AdvertisementData& GetInstance();
    // The file the next first use reads; empty for the shipped one. Forgets the
    // configuration loaded so far.
    static void UseFile(const std::string& path);
    static std::string ShippedPath();

    // Reads and checks a configuration file; throws ConfigError naming the file and the field.
    static AdvertisementData Load(const std::string& path);
    static AdvertisementData FromJson(const Json& document, const std::string& file);

    // The first rule of that placement, or null.
    const ShowAdvertisementDataInfo* FindRule(AdsNameSpace position) const;
    // The first entry of that network, or null.
    const AdvertisementDataInfo* FindNetwork(AdsType type) const;

    std::vector<AdvertisementDataInfo> adsDataInfo;
    std::vector<ShowAdvertisementDataInfo> showAdsDataInfo;
    std::optional<AdPluginDataInfo> adPlugin;
    // Added to every request of the first network.
    std::string idDeviceTest;
    // The probe's address; none means no probe, and the game counts as online.
    std::string probeUrl;
    double probeTimeoutSeconds = 10;
    std::string loadError;
};

} // namespace Rillway
