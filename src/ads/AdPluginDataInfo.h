// The ad plug-in's own entry in the advert configuration: its units on the first network.
#pragma once

#include <string>

namespace Rillway {

struct AdPluginDataInfo {
    std::string androidIntersID;
    std::string androidRewardID;
    // Whether the plug-in loads and shows interstitials at all.
    bool isInterActive = false;
};

} // namespace Rillway
