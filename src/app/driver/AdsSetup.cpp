#include "app/driver/AdsSetup.h"

#include "ads/AdvertisementData.h"
#include "ads/SimulatedAdNetworks.h"
#include "platform/Scene.h"

#include <ostream>

namespace Rillway {

std::optional<AdNetworkSimSettings> AdsSetup::ReadSimulation(const DriverOptions& options)
{
    if (options.adsSim.empty())
        return std::nullopt;
    return AdNetworkSimSettings::Load(options.adsSim);
}

void AdsSetup::Configure(const DriverOptions& options, std::ostream& err)
{
    AdvertisementData::UseFile(options.adsConfig);
    AdvertisementData& data = AdvertisementData::GetInstance();
    if (!data.loadError.empty())
        err << "rillway: " << data.loadError << "; the game runs with no adverts\n";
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
