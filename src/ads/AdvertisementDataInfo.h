// One ad network's entry in the advert configuration.
#pragma once

#include "ads/AdsType.h"

#include <string>

namespace Rillway {

struct AdvertisementDataInfo {
    AdsType adsType = AdsType::AdsAdmob;
    // Kept as the configuration gives it; no choice of network reads it.
    int piority = 0;
    std::string androidBannerID;
    std::string androidIntersID;
    // For the second network: the game identifier its service starts with.
    std::string androidRewardID;
    // Identifiers for another platform, carried along unread.
    std::string iosBannerID;
    std::string iosIntersID;
    std::string iosRewardID;
};

} // namespace Rillway
