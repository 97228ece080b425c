// The keys of the player's profile, each named once here for every screen and tool that reads or writes it.
// In board, the lowest folder of the game, since the board itself saves a won level.
#pragma once

#include <string>

namespace Rillway {

struct ProfileKeys {
    // Coins held.
    static constexpr const char* kPlayerCoins = "PlayerCoins";
    // The highest fixed level won.
    static constexpr const char* kHowManyFixedLevel = "HowManyFixedLevel";
    // Days on which the game was started, counting the first.
    static constexpr const char* kLoginDayCount = "LoginDayCount";
    // The day of the last start, "year,month,day" (LocalTimeStamp).
    static constexpr const char* kLocalTime = "LocalTime";
    // The day's daily-challenge entries, "level,stars,open;" each; gone at the day's rollover.
    static constexpr const char* kMyChallengeResult = "MyChallengeResult";
    // The generator console's saved level texts, one after another.
    static constexpr const char* kDailyResults = "DailyResults";
    // The rating prompt: never again once present, its count and showing today, and one owed from yesterday.
    static constexpr const char* kIsNeverJumpRate = "IsNeverJumpRate";
    static constexpr const char* kTodayJumpRateCount = "TodayJumpRateCount";
    static constexpr const char* kHasTodayJumpRate = "HasTodayJumpRate";
    static constexpr const char* kIsYesterdayNeedJumpRate = "IsYesterdayNeedJumpRate";
    // Present once the player has rated the game.
    static constexpr const char* kRated = "Rated";
    // Present once the coin-shortage guide has been shown.
    static constexpr const char* kHasGuideAdTrans = "_hasGuideAdTrans";
    // 1 when the effects or the music are muted.
    static constexpr const char* kMuteVolumn = "MuteVolumn";
    static constexpr const char* kMuteBg = "MuteBg";
    // The language of the captions.
    static constexpr const char* kDilset = "dilset";
    // The day of the month of the last start, and the day (yyyymmdd) the daily gift was last taken.
    static constexpr const char* kLastDay = "lastday";
    static constexpr const char* kEarnDailyClaimed = "earnDailyClaimed";
    // The play statistics: the first made at the first start, the second on quitting.
    static constexpr const char* kStatistic1PlayTime = "Statistic1PlayTime";
    static constexpr const char* kStatistic1MaxLevel = "Statistic1MaxLevel";

    // The level being played, to continue from the main menu (SavedLevelRecord).
    static constexpr const char* kSavedLevel = "SavedLevel";
    // Whole seconds the game has run.
    static constexpr const char* kPlaySeconds = "PlaySeconds";
    // The daily streak: its current run, its best, and its last day ("year,month,day").
    static constexpr const char* kDailyStreak = "DailyStreak";
    static constexpr const char* kDailyStreakBest = "DailyStreakBest";
    static constexpr const char* kDailyStreakDay = "DailyStreakDay";
    // 1 when the accessibility option is on.
    static constexpr const char* kColourBlind = "ColourBlind";
    static constexpr const char* kReducedMotion = "ReducedMotion";
    static constexpr const char* kLargeText = "LargeText";

    // Followed by a fixed level's number: its stars once won; 0 while it is
    // open and not yet won; the fewest taps and the shortest time, in
    // milliseconds, of its wins.
    static constexpr const char* kFixedLevelPrefix = "FixedLevel";
    static constexpr const char* kReadyLevelPrefix = "ReadyLevel";
    static constexpr const char* kBestTapsPrefix = "BestTaps";
    static constexpr const char* kBestTimePrefix = "BestTime";
    static std::string FixedLevel(int pLevel) { return kFixedLevelPrefix + std::to_string(pLevel); }
    static std::string ReadyLevel(int pLevel) { return kReadyLevelPrefix + std::to_string(pLevel); }
    static std::string BestTaps(int pLevel) { return kBestTapsPrefix + std::to_string(pLevel); }
    static std::string BestTime(int pLevel) { return kBestTimePrefix + std::to_string(pLevel); }
};

} // namespace Rillway
