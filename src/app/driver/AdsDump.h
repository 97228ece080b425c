// The adverts' part of the driver's dump: connectivity, the controller's two
// slots and failure lists, and the adverts the networks put on screen.
#pragma once

#include "platform/JsonFwd.h"

namespace Rillway {

class AdsDump {
public:
    // {"online", "inter", "reward", "interFailed", "rewardFailed", "showing", "shown"}
    static nlohmann::ordered_json Take();
};

} // namespace Rillway
