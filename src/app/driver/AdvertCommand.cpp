/*
 * Turns two typed words into a request to the placement policy, with callbacks that only write log
 * lines.
 */
#include "app/driver/AdvertCommand.h"

#include "ads/AdsNameSpace.h"
#include "ads/BaseCode.h"
#include "platform/Services.h"

namespace Rillway {

bool AdvertCommand::IsFormat(const std::string& format) { return format == "inter" || format == "reward"; }

bool AdvertCommand::IsPlacement(const std::string& placement)
{
    return ParseEnum<AdsNameSpace>(placement).has_value();
}

void AdvertCommand::Run(const std::string& format, const std::string& placement)
{
    BaseCode* policy = BaseCode::Instance();
    std::optional<AdsNameSpace> position = ParseEnum<AdsNameSpace>(placement);
    // With no policy instance or an unknown placement the command ends quietly.
    if (!policy || !position)
        return;
    // Any word but "inter" counts as rewarded, so callers check with IsFormat first.
    if (format == "inter")
        policy->ShowInterstitial(*position, [] { Log("Show Complete"); });
    else
        policy->ShowRewardedVideo(*position, [] { Log("Reward earned"); }, [] { Log("Reward closed"); });
}

} // namespace Rillway
