/*
 * Turns raw seconds, milliseconds and counts into a string table key with its values, choosing the
 * key by the size of the figure. Values are cut to whole units, except level times, which are
 * first rounded to tenths.
 */
#include "shell/StatisticsText.h"

namespace Rillway {

namespace {
// Two digits: the minutes after the hours, the seconds after the minutes.
std::string TwoDigits(int pValue)
{
    std::string text(pValue < 10 ? "0" : "");
    text += std::to_string(pValue);
    return text;
}
} // namespace

Caption StatisticsText::PlayTime(int pSeconds)
{
    // A negative time is shown as 0 seconds.
    if (pSeconds < 60)
        return {"stats.seconds", {{"seconds", std::to_string(pSeconds < 0 ? 0 : pSeconds)}}};
    const int minutes = pSeconds / 60;
    if (minutes < 60)
        return {"stats.minutes", {{"minutes", std::to_string(minutes)}}};
    // 11,100 s are 185 minutes, which gives 3 hours and "05" minutes.
    return {"stats.hoursMinutes", {{"hours", std::to_string(minutes / 60)}, {"minutes", TwoDigits(minutes % 60)}}};
}

std::optional<Caption> StatisticsText::LevelTime(std::optional<int> pMilliseconds)
{
    if (!pMilliseconds || *pMilliseconds < 0)
        return std::nullopt;
    // Tenths, rounded, so 59.96 s reads as the minute it nearly is.
    const int tenths = static_cast<int>((static_cast<long long>(*pMilliseconds) + 50) / 100);
    // 59,949 ms make 599 tenths and read 59 and 9; 59,960 ms make 600 and fall through to 1 and
    // "00".
    if (tenths < 600)
        return Caption{"stats.tenths", {{"seconds", std::to_string(tenths / 10)}, {"tenths", std::to_string(tenths % 10)}}};
    return Caption{"stats.minutesSeconds", {{"minutes", std::to_string(tenths / 600)}, {"seconds", TwoDigits(tenths / 10 % 60)}}};
}

std::string StatisticsText::Count(std::optional<int> pCount) { return pCount ? std::to_string(*pCount) : kNotKept; }

// Only exactly 1 takes the singular key; 0 takes the plural.
Caption StatisticsText::Days(int pDays) { return {pDays == 1 ? "stats.day" : "stats.days", {{"days", std::to_string(pDays)}}}; }

} // namespace Rillway
