// The game's state as one JSON object, for the driver's dump command.
#pragma once

#include "platform/JsonFwd.h"

namespace Rillway {

class FrameLoop;

class StateDump {
public:
    // Keys in a fixed order: time, stack, shown, coins, prefs (but the saved level's
    // and the statistics' records); the board's once a level is loaded; score
    // while the level-complete screen is shown; statistics while the statistics
    // screen is; dailyList once the day's results have been read; ads.
    static nlohmann::ordered_json Take(const FrameLoop& loop);
};

} // namespace Rillway
