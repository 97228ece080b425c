/*
 * Keeps a run of consecutive days in three preferences. Dates become whole day numbers first, so
 * the day before is one less even across a month or year end. Recording writes the run, its last
 * day and the best; reading judges from the last day whether the stored run still stands, so
 * nothing has to reset it when a day is missed.
 */
#include "shell/DailyStreak.h"

#include "platform/IPreferenceStore.h"
#include "platform/PreferenceBatch.h"
#include "shell/LocalTimeStamp.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace Rillway {

namespace {

// Days since the epoch, for a date of the calendar.
std::optional<int> DayNumber(LocalDate pDate)
{
    const std::chrono::year_month_day date{std::chrono::year(pDate.year), std::chrono::month(pDate.month),
                                           std::chrono::day(pDate.day)};
    if (!date.ok())
        return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

std::optional<int> LastDay(const IPreferenceStore& pPrefs)
{
    const LocalTimeStamp stamp = LocalTimeStamp::Parse(pPrefs.GetString(DailyStreak::kDayKey));
    return stamp.date ? DayNumber(*stamp.date) : std::nullopt;
}

} // namespace

void DailyStreak::RecordCompleteDay(IPreferenceStore& pPrefs, LocalDate pDay)
{
    const std::optional<int> day = DayNumber(pDay);
    if (!day)
        return;
    const std::optional<int> last = LastDay(pPrefs);
    if (last == day)
        return;
    // A last day of 31 January and a pDay of 1 February turn a stored 4 into 5; a gap, a pDay
    // before the last day or an unreadable last day starts at 1.
    const int streak = last && *last == *day - 1 ? std::max(pPrefs.GetInt(kStreakKey), 0) + 1 : 1;
    PreferenceBatch batch(pPrefs);
    pPrefs.SetInt(kStreakKey, streak);
    pPrefs.SetString(kDayKey, LocalTimeStamp::Format(pDay));
    if (streak > Best(pPrefs))
        pPrefs.SetInt(kBestKey, streak);
}

int DailyStreak::Current(const IPreferenceStore& pPrefs, LocalDate pToday)
{
    const std::optional<int> last = LastDay(pPrefs), today = DayNumber(pToday);
    // A run ending today or yesterday may still go on today.
    if (!last || !today || *today - *last > 1 || *today < *last)
        return 0;
    return std::max(pPrefs.GetInt(kStreakKey), 0);
}

int DailyStreak::Best(const IPreferenceStore& pPrefs) { return std::max(pPrefs.GetInt(kBestKey), 0); }

} // namespace Rillway
