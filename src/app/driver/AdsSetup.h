// What the command line says about the adverts: the configuration file, the
// simulated networks' settings and the probe's address.
#pragma once

#include "ads/AdNetworkSimSettings.h"
#include "app/driver/DriverOptions.h"

#include <optional>

namespace Rillway {

class Scene;

class AdsSetup {
public:
    // The --ads-sim file, or nothing when none is named; throws ConfigError.
    static std::optional<AdNetworkSimSettings> ReadSimulation(const DriverOptions& options);
    // Loads the configuration (--ads-config or the shipped one) and applies
    // --probe-url; an unusable file throws ConfigError naming the file and the field.
    static void Configure(const DriverOptions& options);
    // Hands the simulation settings to the scene's networks, before the first frame.
    static void Apply(Scene& scene, const std::optional<AdNetworkSimSettings>& simulation);
};

} // namespace Rillway
