/*
 * Splits the advert options in two: the configuration and probe address go into the shared
 * AdvertisementData, while the simulation settings are read first as a plain value and copied to
 * the scene's networks later.
 */
#include "app/driver/AdsSetup.h"

#include "ads/AdvertisementData.h"
#include "ads/ConfigReader.h"
#include "ads/SimulatedAdNetworks.h"
#include "platform/Scene.h"

namespace Rillway {

std::optional<AdNetworkSimSettings> AdsSetup::ReadSimulation(const DriverOptions& options)
{
    if (options.adsSim.empty())
        return std::nullopt;
    return AdNetworkSimSettings::Load(options.adsSim);
}

void AdsSetup::Configure(const DriverOptions& options)
{
    AdvertisementData::UseFile(options.adsConfig);
    AdvertisementData& data = AdvertisementData::GetInstance();
    // A failed load is kept as text in loadError; here it becomes an exception.
    if (!data.loadError.empty())
        throw ConfigError(data.loadError);
    // With no option given, the loaded address stays.
    if (!options.probeUrl.empty())
        data.probeUrl = options.probeUrl;
}

void AdsSetup::Apply(Scene& scene, const std::optional<AdNetworkSimSettings>& simulation)
{
    if (!simulation)
        return;
    if (auto* networks = scene.FindObjectOfType<SimulatedAdNetworks>())
        networks->settings = *simulation;
}

} // namespace Rillway
