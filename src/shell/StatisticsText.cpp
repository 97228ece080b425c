#include "shell/StatisticsText.h"

#include <cstdio>

namespace Rillway {

namespace {
constexpr const char* kNotKept = "\u2013";
} // namespace

std::string StatisticsText::PlayTime(int pSeconds)
{
    if (pSeconds < 60)
        return std::to_string(pSeconds < 0 ? 0 : pSeconds) + " s";
    const int minutes = pSeconds / 60;
    if (minutes < 60)
        return std::to_string(minutes) + " min";
    char text[32];
    std::snprintf(text, sizeof text, "%d h %02d min", minutes / 60, minutes % 60);
    return text;
}

std::string StatisticsText::LevelTime(std::optional<int> pMilliseconds)
{
    if (!pMilliseconds || *pMilliseconds < 0)
        return kNotKept;
    char text[32];
    // Tenths, rounded, so 59.96 s reads as the minute it nearly is.
    const int tenths = static_cast<int>((static_cast<long long>(*pMilliseconds) + 50) / 100);
    if (tenths < 600)
        std::snprintf(text, sizeof text, "%d.%d s", tenths / 10, tenths % 10);
    else
        std::snprintf(text, sizeof text, "%d:%02d", tenths / 600, tenths / 10 % 60);
    return text;
}

std::string StatisticsText::Count(std::optional<int> pCount) { return pCount ? std::to_string(*pCount) : kNotKept; }

std::string StatisticsText::Days(int pDays) { return std::to_string(pDays) + (pDays == 1 ? " day" : " days"); }

} // namespace Rillway
