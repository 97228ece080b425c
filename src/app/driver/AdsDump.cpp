/*
 * Builds one JSON snapshot of the adverts: the load slots and failed networks from
 * AdvertisementController, the advert on screen and the history from the simulated networks.
 * Objects keep their keys in the order they are added, so the order of the assignments is the
 * order of the output. Each source may be absent, and its part then takes a fallback under the
 * same keys.
 */
#include "app/driver/AdsDump.h"

#include "ads/AdvertisementController.h"
#include "ads/BaseCode.h"
#include "ads/SimulatedAdNetworks.h"
#include "platform/Json.h"
#include "platform/Scene.h"

#include <optional>
#include <vector>

namespace Rillway {

namespace {

using Ordered = nlohmann::ordered_json;

// A default-made JSON value is null, which stands for no network.
Ordered Network(const std::optional<AdsType>& type) { return type ? Ordered(EnumName(*type)) : Ordered(); }

Ordered Slot(bool loading, bool loaded, const std::optional<AdsType>& network)
{
    Ordered slot;
    slot["loading"] = loading;
    slot["loaded"] = loaded;
    slot["network"] = Network(network);
    return slot;
}

Ordered Names(const std::vector<AdsType>& list)
{
    // Made as an array from the start: with nothing pushed, a default value would print as null,
    // not [].
    Ordered names = Ordered::array();
    for (AdsType type : list)
        names.push_back(EnumName(type));
    return names;
}

// The advert still on screen is written without `finished`, which is settled only when it ends.
Ordered Advert(const SimulatedAdNetworks::ShownAdvert& advert, bool withFinished)
{
    Ordered out;
    out["network"] = EnumName(advert.network);
    out["format"] = EnumName(advert.format);
    if (withFinished)
        out["finished"] = advert.finished;
    return out;
}

} // namespace

nlohmann::ordered_json AdsDump::Take()
{
    BaseCode* policy = BaseCode::Instance();
    AdvertisementController* controller = AdvertisementController::Instance();
    Scene* scene = Scene::Active();
    SimulatedAdNetworks* networks = scene ? scene->FindObjectOfType<SimulatedAdNetworks>() : nullptr;

    Ordered ads;
    // Without a policy object the dump says online.
    ads["online"] = !policy || policy->isHaveInternet;
    if (controller) {
        ads["inter"] = Slot(controller->isLoadingInter, controller->isLoadedInter, controller->interNetwork);
        ads["reward"] = Slot(controller->isLoadingReward, controller->isLoadedReward, controller->rewardNetwork);
        ads["interFailed"] = Names(controller->listInterFailed);
        ads["rewardFailed"] = Names(controller->listRewardFailed);
    } else {
        ads["inter"] = Slot(false, false, std::nullopt);
        ads["reward"] = Slot(false, false, std::nullopt);
        ads["interFailed"] = Ordered::array();
        ads["rewardFailed"] = Ordered::array();
    }
    auto showing = networks ? networks->Showing() : std::nullopt;
    ads["showing"] = showing ? Advert(*showing, false) : Ordered();
    Ordered shown = Ordered::array();
    if (networks)
        for (const auto& advert : networks->Shown())
            shown.push_back(Advert(advert, true));
    ads["shown"] = shown;
    return ads;
}

} // namespace Rillway
