// One placement's show rule in the advert configuration.
#pragma once

#include "ads/AdsNameSpace.h"
#include "ads/ShowAdsType.h"

namespace Rillway {

struct ShowAdvertisementDataInfo {
    AdsNameSpace position = AdsNameSpace::None;
    bool isActive = false;
    ShowAdsType type = ShowAdsType::Count;
    // Seconds that must pass between two time-ruled adverts.
    float time = 0;
    // Requests skipped between two count-ruled adverts.
    float count = 0;
    // Coins a rewarded video at this placement pays.
    float reward = 0;
};

} // namespace Rillway
