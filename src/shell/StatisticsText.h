// How the statistics screen writes its figures.
#pragma once

#include <optional>
#include <string>

namespace Rillway {

class StatisticsText {
public:
    // "45 s", "12 min", "3 h 05 min".
    static std::string PlayTime(int pSeconds);
    // A level's time: "8.4 s" under a minute, "2:05" from one; "–" when not kept.
    static std::string LevelTime(std::optional<int> pMilliseconds);
    // A count, or "–" when not kept.
    static std::string Count(std::optional<int> pCount);
    // "1 day", "3 days".
    static std::string Days(int pDays);
};

} // namespace Rillway
