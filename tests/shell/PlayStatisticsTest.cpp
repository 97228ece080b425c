// The statistics' figures from what the profile holds, and the records a win keeps.
#include "platform/MemoryPreferenceStore.h"
#include "shell/DailyStreak.h"
#include "shell/PlayStatistics.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using Line = PlayStatistics::LevelLine;

// The tests below fill a preference store in memory, let PlayStatistics or DailyStreak read or
// change it, and compare the figures, without loading a game. The day is passed in as an argument,
// so the streak does not depend on the clock of the machine that runs them.
constexpr LocalDate kToday{2026, 12, 23};

TEST(PlayStatisticsTest, CountsTheStarsTheGameStoresOverTheCatalogue)
{
    MemoryPreferenceStore prefs;
    prefs.SetInt("FixedLevel1", 3);
    prefs.SetInt("FixedLevel2", 1);
    prefs.SetInt("FixedLevel4", 3);
    // Beyond a catalogue of four: not counted.
    prefs.SetInt("FixedLevel5", 3);
    // Merely playable, not passed.
    prefs.SetInt("ReadyLevel3", 0);
    prefs.SetInt("BestTaps1", 6);
    prefs.SetInt("BestTime1", 12500);
    prefs.SetInt("BestTaps4", 9);

    // With a catalogue of four, levels 1, 2 and 4 count as passed. The stars are 3 + 1 + 3 = 7 out
    // of 4 * 3 = 12, and two of the levels have three.
    const PlayStatistics::Summary s = PlayStatistics::Read(prefs, 4, kToday);
    EXPECT_EQ(s.m_levelsPassed, 3);
    EXPECT_EQ(s.m_stars, 7);
    EXPECT_EQ(s.m_maxStars, 12);
    EXPECT_EQ(s.m_threeStarLevels, 2);
    // A line holds the level, its stars, the fewest taps and the best time in milliseconds. A
    // record that was never stored is empty rather than zero, and level 3 gets no line.
    EXPECT_THAT(s.m_levels, ElementsAre(Line{1, 3, 6, 12500}, Line{2, 1, std::nullopt, std::nullopt},
                                         Line{4, 3, 9, std::nullopt}));
}

TEST(PlayStatisticsTest, AFreshProfileHasNothingToShow)
{
    MemoryPreferenceStore prefs;
    // The maximum follows from the catalogue alone: 160 levels of three stars make 480, even with
    // nothing stored.
    const PlayStatistics::Summary s = PlayStatistics::Read(prefs, 160, kToday);
    EXPECT_EQ(s.m_levelsPassed, 0);
    EXPECT_EQ(s.m_stars, 0);
    EXPECT_EQ(s.m_maxStars, 480);
    EXPECT_TRUE(s.m_levels.empty());
    EXPECT_EQ(s.m_playSeconds, 0);
    EXPECT_EQ(s.m_dailyStreak, 0);
    EXPECT_EQ(s.m_bestDailyStreak, 0);
}

TEST(PlayStatisticsTest, AWinKeepsTheFewestTapsAndTheShortestTime)
{
    MemoryPreferenceStore prefs;
    // The two records are kept apart and may come from different wins: 9 taps from the second and
    // 18.5 seconds from the third. Seconds come in and milliseconds are stored, so 18.5 becomes
    // 18500.
    PlayStatistics::RecordFixedWin(prefs, 7, 12, 30.25f);
    PlayStatistics::RecordFixedWin(prefs, 7, 9, 41.0f);
    PlayStatistics::RecordFixedWin(prefs, 7, 15, 18.5f);
    EXPECT_EQ(prefs.GetInt("BestTaps7"), 9);
    EXPECT_EQ(prefs.GetInt("BestTime7"), 18500);
    // A second walk to the sink after the timer stopped has no time of its own.
    PlayStatistics::RecordFixedWin(prefs, 7, 9, -1);
    EXPECT_EQ(prefs.GetInt("BestTime7"), 18500);
    // Without an earlier record nothing may be written for the time, as a stored -1 would count as
    // shorter than any real one.
    PlayStatistics::RecordFixedWin(prefs, 8, 4, -1);
    EXPECT_FALSE(prefs.HasKey("BestTime8"));
}

TEST(PlayStatisticsTest, PlaySecondsAddUp)
{
    MemoryPreferenceStore prefs;
    PlayStatistics::AddPlaySeconds(prefs, 0);
    EXPECT_FALSE(prefs.HasKey("PlaySeconds")) << "nothing to add writes nothing";
    PlayStatistics::AddPlaySeconds(prefs, 50);
    // Adds to the stored total instead of replacing it: 50 + 25 = 75.
    PlayStatistics::AddPlaySeconds(prefs, 25);
    EXPECT_EQ(PlayStatistics::Read(prefs, 1, kToday).m_playSeconds, 75);
}

TEST(PlayStatisticsTest, OwnsOnlyItsRecordKeys)
{
    for (const char* key : {"BestTaps1", "BestTime160", "PlaySeconds", "DailyStreak", "DailyStreakBest",
                            "DailyStreakDay"})
        EXPECT_TRUE(PlayStatistics::IsOwnKey(key)) << key;
    // A per-level record key needs a number after its prefix, so BestTaps alone and BestTapsX are
    // refused, while BestTime160 above is accepted.
    for (const char* key : {"BestTaps", "BestTapsX", "FixedLevel1", "Statistic1PlayTime", "PlayerCoins"})
        EXPECT_FALSE(PlayStatistics::IsOwnKey(key)) << key;
}

// The days are recorded in the order given. Today matters for the current streak but is not passed
// when asking for the best one.
struct StreakCase {
    const char* name;
    std::vector<LocalDate> completeDays;
    LocalDate today;
    int current;
    int best;
};

class DailyStreakTest : public testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreakTest, CountsConsecutiveCompleteDays)
{
    const StreakCase& c = GetParam();
    MemoryPreferenceStore prefs;
    for (LocalDate day : c.completeDays)
        DailyStreak::RecordCompleteDay(prefs, day);
    EXPECT_EQ(DailyStreak::Current(prefs, c.today), c.current);
    EXPECT_EQ(DailyStreak::Best(prefs), c.best);
}

// A streak lasts while its last day is today or yesterday. Ending on the 21st with today the 23rd
// gives 0, but the best stays 2. Days 18 to 20 followed by the 22nd give a current streak of 1 and
// a best of 3. A day that does not exist is not recorded. The lambda names the tests, and
// GoogleTest requires those names to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyStreakTest,
    testing::Values(StreakCase{"None", {}, {2026, 12, 23}, 0, 0},
                    StreakCase{"ThreeInARowUpToToday", {{2026, 12, 21}, {2026, 12, 22}, {2026, 12, 23}}, {2026, 12, 23},
                               3, 3},
                    StreakCase{"EndingYesterdayMayStillGoOn", {{2026, 12, 21}, {2026, 12, 22}}, {2026, 12, 23}, 2, 2},
                    StreakCase{"ADayMissedBreaksIt", {{2026, 12, 20}, {2026, 12, 21}}, {2026, 12, 23}, 0, 2},
                    StreakCase{"AGapStartsAfresh", {{2026, 12, 18}, {2026, 12, 19}, {2026, 12, 20}, {2026, 12, 22}},
                               {2026, 12, 22}, 1, 3},
                    StreakCase{"ADayCountsOnce", {{2026, 12, 22}, {2026, 12, 22}, {2026, 12, 23}}, {2026, 12, 23}, 2, 2},
                    StreakCase{"AcrossTheYearsEnd", {{2026, 12, 31}, {2027, 1, 1}}, {2027, 1, 1}, 2, 2},
                    StreakCase{"AcrossTheLeapDay", {{2028, 2, 28}, {2028, 2, 29}, {2028, 3, 1}}, {2028, 3, 1}, 3, 3},
                    StreakCase{"NoDateOfTheCalendar", {{2026, 2, 30}}, {2026, 2, 28}, 0, 0}),
    [](const testing::TestParamInfo<StreakCase>& pInfo) { return std::string(pInfo.param.name); });

} // namespace
} // namespace Rillway::Testing
