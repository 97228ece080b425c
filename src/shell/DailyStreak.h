// The daily streak: consecutive calendar days on which all five daily levels
// were won, with the longest such run. The day's results are deleted by the
// next day's start, so each complete day is counted as it completes.
#pragma once

#include "platform/IDateService.h"

#include <string>

namespace Rillway {

class IPreferenceStore;

class DailyStreak {
public:
    // The current run, its best, and its last day ("year,month,day", as "LocalTime").
    static constexpr const char* kStreakKey = "DailyStreak";
    static constexpr const char* kBestKey = "DailyStreakBest";
    static constexpr const char* kDayKey = "DailyStreakDay";

    // Every daily level of pDay has been won: the day extends the run that ended
    // the day before, or starts a new one. A day counts once.
    static void RecordCompleteDay(IPreferenceStore& pPrefs, LocalDate pDay);
    // The run as it stands on pToday: broken once a whole day has passed without one.
    static int Current(const IPreferenceStore& pPrefs, LocalDate pToday);
    static int Best(const IPreferenceStore& pPrefs);
};

} // namespace Rillway
