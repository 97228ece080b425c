#include "shell/PlayStatistics.h"

#include "board/ProfileKeys.h"
#include "platform/IPreferenceStore.h"
#include "shell/DailyStreak.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Rillway {

namespace {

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
    return pKey.size() > pPrefix.size() && pKey.starts_with(pPrefix) &&
           std::all_of(pKey.begin() + static_cast<std::ptrdiff_t>(pPrefix.size()), pKey.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void KeepSmaller(IPreferenceStore& pPrefs, const std::string& pKey, int pValue)
{
    if (std::optional<int> best = Stored(pPrefs, pKey); !best || pValue < *best)
        pPrefs.SetInt(pKey, pValue);
}

} // namespace

bool PlayStatistics::IsOwnKey(const std::string& pKey)
{
    return IsNumbered(pKey, ProfileKeys::kBestTapsPrefix) || IsNumbered(pKey, ProfileKeys::kBestTimePrefix) ||
           pKey == ProfileKeys::kPlaySeconds || pKey == ProfileKeys::kDailyStreak ||
           pKey == ProfileKeys::kDailyStreakBest || pKey == ProfileKeys::kDailyStreakDay;
}

PlayStatistics::Summary PlayStatistics::Read(const IPreferenceStore& pPrefs, int pLevelCount, LocalDate pToday)
{
    Summary summary;
    summary.m_maxStars = kStarsPerLevel * std::max(pLevelCount, 0);
    for (int level = 1; level <= pLevelCount; ++level) {
        std::optional<int> stars = Stored(pPrefs, ProfileKeys::FixedLevel(level));
        if (!stars)
            continue;
        // A value no win stores counts as what it can be.
        const int kept = std::clamp(*stars, 0, kStarsPerLevel);
        ++summary.m_levelsPassed;
        summary.m_stars += kept;
        summary.m_threeStarLevels += kept == kStarsPerLevel ? 1 : 0;
        summary.m_levels.push_back(
            {level, kept, Stored(pPrefs, ProfileKeys::BestTaps(level)), Stored(pPrefs, ProfileKeys::BestTime(level))});
    }
    summary.m_playSeconds = std::max(pPrefs.GetInt(ProfileKeys::kPlaySeconds), 0);
    summary.m_dailyStreak = DailyStreak::Current(pPrefs, pToday);
    summary.m_bestDailyStreak = DailyStreak::Best(pPrefs);
    return summary;
}

void PlayStatistics::RecordFixedWin(IPreferenceStore& pPrefs, int pLevel, int pTaps, float pSeconds)
{
    KeepSmaller(pPrefs, ProfileKeys::BestTaps(pLevel), std::max(pTaps, 0));
    if (pSeconds >= 0) {
        const double milliseconds = std::round(static_cast<double>(pSeconds) * 1000);
        KeepSmaller(pPrefs, ProfileKeys::BestTime(pLevel),
                    static_cast<int>(std::min(milliseconds, static_cast<double>(std::numeric_limits<int>::max()))));
    }
}

void PlayStatistics::AddPlaySeconds(IPreferenceStore& pPrefs, int pSeconds)
{
    if (pSeconds <= 0)
        return;
    const long long total = static_cast<long long>(std::max(pPrefs.GetInt(ProfileKeys::kPlaySeconds), 0)) + pSeconds;
    pPrefs.SetInt(ProfileKeys::kPlaySeconds, static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
}

} // namespace Rillway
