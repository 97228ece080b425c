// How the simulated ad networks behave: the --ads-sim file
// {"AdsAdmob": {...}, "AdsUnity": {...}}, each network with
// fill (0-1), loadSeconds, adSeconds, failMessage and finish.
#pragma once

#include "ads/AdsType.h"
#include "platform/JsonFwd.h"

#include <array>
#include <string>

namespace Rillway {

struct NetworkSimSettings {
    // The chance that a load fills.
    double fill = 1;
    // Game seconds from a load to its answer.
    double loadSeconds = 1;
    // Game seconds an advert stays on screen.
    double adSeconds = 5;
    // What a load that does not fill reports.
    std::string failMessage = "No fill";
    // Whether the viewer watches a rewarded video to its end (else skips it).
    bool finish = true;
};

struct AdNetworkSimSettings {
    std::array<NetworkSimSettings, 2> networks;

    NetworkSimSettings& For(AdsType type) { return networks[static_cast<std::size_t>(type)]; }
    const NetworkSimSettings& For(AdsType type) const { return networks[static_cast<std::size_t>(type)]; }

    // Throws ConfigError naming the file and the field of a fault; a network
    // or a field left out keeps its default.
    static AdNetworkSimSettings Load(const std::string& path);
    static AdNetworkSimSettings FromJson(const Json& document, const std::string& file);
};

} // namespace Rillway
