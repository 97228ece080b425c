/*
 * Builds the statistics summary from the preference store and writes the records it draws on.
 * Nothing is kept in memory between calls, so Read reflects the store at that moment. A level
 * enters the summary through its stored stars; best taps or a best time without them do not make
 * it count as passed.
 */
#include "shell/PlayStatistics.h"

#include "platform/IPreferenceStore.h"
#include "shell/DailyStreak.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Rillway {

namespace {

// The stars the win steps store for a fixed level.
constexpr const char* kStarsKey = "FixedLevel";
constexpr int kStarsPerLevel = 3;

std::optional<int> Stored(const IPreferenceStore& pPrefs, const std::string& pKey)
{
    if (!pPrefs.HasKey(pKey))
        return std::nullopt;
    return pPrefs.GetInt(pKey);
}

// Whether pKey is pPrefix followed by a level number.
bool IsNumbered(const std::string& pKey, const std::string& pPrefix)
{
    // The size test rejects the bare prefix, for which all_of would be true over no characters.
    // "BestTaps12" passes, "BestTaps1a" does not.
    return pKey.size() > pPrefix.size() && pKey.starts_with(pPrefix) &&
           std::all_of(pKey.begin() + static_cast<std::ptrdiff_t>(pPrefix.size()), pKey.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void KeepSmaller(IPreferenceStore& pPrefs, const std::string& pKey, int pValue)
{
    // The first value is stored whatever its size; an equal one is not written again.
    if (std::optional<int> best = Stored(pPrefs, pKey); !best || pValue < *best)
        pPrefs.SetInt(pKey, pValue);
}

} // namespace

bool PlayStatistics::IsOwnKey(const std::string& pKey)
{
    // The star keys are not included, so "FixedLevel3" gives false.
    return IsNumbered(pKey, kBestTapsKey) || IsNumbered(pKey, kBestTimeKey) || pKey == kPlaySecondsKey ||
           pKey == DailyStreak::kStreakKey || pKey == DailyStreak::kBestKey || pKey == DailyStreak::kDayKey;
}

PlayStatistics::Summary PlayStatistics::Read(const IPreferenceStore& pPrefs, int pLevelCount, LocalDate pToday)
{
    Summary summary;
    summary.m_maxStars = kStarsPerLevel * std::max(pLevelCount, 0);
    for (int level = 1; level <= pLevelCount; ++level) {
        const std::string n = std::to_string(level);
        std::optional<int> stars = Stored(pPrefs, kStarsKey + n);
        if (!stars)
            continue;
        // A value no win stores counts as what it can be.
        const int kept = std::clamp(*stars, 0, kStarsPerLevel);
        // The key's presence marks the level as passed, so a stored 0 still counts, with no stars,
        // and a stored 5 counts as three.
        ++summary.m_levelsPassed;
        summary.m_stars += kept;
        summary.m_threeStarLevels += kept == kStarsPerLevel ? 1 : 0;
        summary.m_levels.push_back({level, kept, Stored(pPrefs, kBestTapsKey + n), Stored(pPrefs, kBestTimeKey + n)});
    }
    summary.m_playSeconds = std::max(pPrefs.GetInt(kPlaySecondsKey), 0);
    summary.m_dailyStreak = DailyStreak::Current(pPrefs, pToday);
    summary.m_bestDailyStreak = DailyStreak::Best(pPrefs);
    return summary;
}

void PlayStatistics::RecordFixedWin(IPreferenceStore& pPrefs, int pLevel, int pTaps, float pSeconds)
{
    const std::string n = std::to_string(pLevel);
    KeepSmaller(pPrefs, kBestTapsKey + n, std::max(pTaps, 0));
    // A negative time leaves the best time alone, though the taps above are still recorded.
    if (pSeconds >= 0) {
        const double milliseconds = std::round(static_cast<double>(pSeconds) * 1000);
        // Capped while still a double, because converting a value beyond the int range is
        // undefined. 12.3456 seconds is kept as 12346.
        KeepSmaller(pPrefs, kBestTimeKey + n,
                    static_cast<int>(std::min(milliseconds, static_cast<double>(std::numeric_limits<int>::max()))));
    }
}

void PlayStatistics::AddPlaySeconds(IPreferenceStore& pPrefs, int pSeconds)
{
    if (pSeconds <= 0)
        return;
    // Summed in 64 bits so that it cannot overflow before the cap below; a negative stored total
    // counts as 0.
    const long long total = static_cast<long long>(std::max(pPrefs.GetInt(kPlaySecondsKey), 0)) + pSeconds;
    pPrefs.SetInt(kPlaySecondsKey, static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
}

} // namespace Rillway
