// How the statistics screen writes its figures: captions of the string table
// with their values, so that every unit reads in the player's language.
#pragma once

#include "platform/StringTable.h"

#include <optional>
#include <string>

namespace Rillway {

class StatisticsText {
public:
    // What stands for a figure the game has not kept, in every language.
    static constexpr const char* kNotKept = "\u2013";

    // "45 s", "12 min", "3 h 05 min".
    static Caption PlayTime(int pSeconds);
    // A level's time: "8.4 s" under a minute, "2:05" from one; none when not kept.
    static std::optional<Caption> LevelTime(std::optional<int> pMilliseconds);
    // A count, or kNotKept when not kept.
    static std::string Count(std::optional<int> pCount);
    // "1 day", "3 days".
    static Caption Days(int pDays);
};

} // namespace Rillway
