// Where the adapters and the ad plug-in find the networks' client libraries: a
// component of the scene. Here the simulated networks; a build for a device puts
// the real client libraries behind the same interfaces.
#pragma once

#include "ads/IAdmobClient.h"
#include "ads/IUnityAdsClient.h"

#include <memory>

namespace Rillway {

class IAdNetworks {
public:
    virtual ~IAdNetworks() = default;
    // A client of the first network with objects of its own.
    virtual std::unique_ptr<IAdmobClient> ConnectAdmob() = 0;
    // The second network's service, one for the whole game.
    virtual IUnityAdsClient& UnityAds() = 0;

    // The networks of the playing scene, or null.
    static IAdNetworks* OfScene();
};

} // namespace Rillway
