// The adapter of one ad network, as the mediation controller drives it.
#pragma once

#include "ads/AdsIDType.h"
#include "ads/AdsType.h"
#include "platform/Component.h"

#include <map>
#include <string>

namespace Rillway {

class AdvertisementBase : public Component {
public:
    using Ids = std::map<AdsIDType, std::string>;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void LoadInter() = 0;
    virtual void ShowInter() = 0;
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded() = 0;
    virtual bool isEnableBanner() = 0;
    virtual bool isEnableInter() = 0;
    virtual bool isEnableRewarded() = 0;
    virtual void SetIdAds(const Ids& ids) = 0;
    virtual bool isRewardedVideoReady() { return isLoadedRewarded; }

    // The network this adapter reports as.
    AdsType adsType = AdsType::AdsAdmob;
    bool isLoadingInter = false;
    bool isLoadedInter = false;
    bool isLoadingRewarded = false;
    bool isLoadedRewarded = false;
    std::string idBanner;
    std::string idInter;
    std::string idRewarded;
};

} // namespace Rillway
