// The player profile: defaults and write-back, the day rollover, the highest
// level with the tutorial flags, the rating-prompt counters and the coins.
#include "platform/Text.h"
#include "shell/NewBieGuidePanelManager.h"
#include "shell/SecondPagePanelManager.h"
#include "support/CommitRecorder.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

// Fills the preference store, starts the game on the fixture's day and compares the game's fields
// with what was written back. The profile is read during LoadGame, so stored values must be in
// place before it, and this is why the fixture does not load the game itself. SeedStartedProfile
// gives a profile on which a start has nothing to do, and tests then change the one value they are
// about.
class ProfileTest : public GameFixture {
protected:
    IPreferenceStore& prefs() { return services.memoryPrefs; }
    NewBieGuidePanelManager& Guide() { return *NewBieGuidePanelManager::Instance(); }
    // A profile that has already been started once, on the fixture's day.
    void SeedStartedProfile()
    {
        // Most of these values differ from the defaults of a first start, so a reset shows up as a
        // change.
        prefs().SetInt("LoginDayCount", 4);
        prefs().SetString("LocalTime", "2026,12,23");
        prefs().SetInt("HowManyFixedLevel", 7);
        prefs().SetInt("PlayerCoins", 55);
        prefs().SetInt("Statistic1PlayTime", 0);
        prefs().SetString("MyChallengeResult", "1,3|2,2");
        prefs().SetInt("TodayJumpRateCount", 3);
        prefs().SetInt("HasTodayJumpRate", 1);
        prefs().SetInt("IsYesterdayNeedJumpRate", 1);
        // The daily coin button records the day of every start.
        prefs().SetInt("lastday", 23);
    }
    std::vector<PreferenceEntry> Snapshot() { return prefs().All(); }
};

// Compares position by position, so both lists must come in the same key order. Here they are two
// snapshots of one store.
bool SameEntries(const std::vector<PreferenceEntry>& a, const std::vector<PreferenceEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].value != b[i].value)
            return false;
    return true;
}

TEST_F(ProfileTest, FirstStartWritesTheDefaults)
{
    // Stored although the profile is otherwise new: a first start counts as login day 1 but is not
    // a rollover, so the challenge result must survive it.
    prefs().SetString("MyChallengeResult", "kept");
    LoadGame();
    EXPECT_EQ(Game().PlayerCoins(), 100);
    EXPECT_EQ(Game()._loginDays, 1);
    EXPECT_EQ(Game().m_currMaxFixedLevel, 0);
    EXPECT_FALSE(Game()._isJumpRateOpen);
    EXPECT_FALSE(Guide()._hasGuidePump);
    EXPECT_FALSE(Guide()._hasGuideWater);
    // At level 0 just the pump and water guides are still to come. The other two flags already
    // read as done, because they are derived from the highest level and open at later ones.
    EXPECT_TRUE(Guide()._hasGuide4TipsTrans);
    EXPECT_TRUE(Guide()._hasGuideExplode);
    EXPECT_EQ(prefs().GetInt("PlayerCoins"), 100);
    EXPECT_EQ(prefs().GetInt("LoginDayCount"), 1);
    EXPECT_EQ(prefs().GetString("LocalTime"), "2026,12,23");
    // A default of -1 shows that the 0 was really written.
    EXPECT_EQ(prefs().GetInt("HowManyFixedLevel", -1), 0);
    EXPECT_EQ(prefs().GetInt("Statistic1PlayTime", -1), 0);
    EXPECT_EQ(prefs().GetString("MyChallengeResult"), "kept");
    EXPECT_EQ(SecondPagePanelManager::Instance()->m_CoinTxt->text, "100");
}

TEST_F(ProfileTest, StartOnTheStoredDayChangesNothing)
{
    SeedStartedProfile();
    // Taken after seeding and before the start, so equality means that the start added, removed
    // and changed nothing.
    auto before = Snapshot();
    LoadGame();
    EXPECT_TRUE(SameEntries(Snapshot(), before));
    EXPECT_EQ(Game()._loginDays, 4);
    EXPECT_EQ(Game().PlayerCoins(), 55);
    EXPECT_EQ(Game()._todayJumpRateCount, 3);
    EXPECT_TRUE(Game()._hasTodayJumpRate);
    // Owed prompts are read only on the first start of a new day.
    EXPECT_FALSE(Game()._isYesterdayNeedJumpRate);
}

struct RolloverCase {
    const char* stored;
    bool newDay;
};

void PrintTo(const RolloverCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class RolloverTest : public ProfileTest, public testing::WithParamInterface<RolloverCase> {};

TEST_P(RolloverTest, StoredDateDecidesWhetherTheDayIsNew)
{
    SeedStartedProfile();
    // Has to follow the seeding, which stores today's date under the same key.
    prefs().SetString("LocalTime", GetParam().stored);
    LoadGame();
    if (GetParam().newDay) {
        // The login count goes from 4 to 5, yesterday's challenge result is removed and today's
        // prompt counters return to 0. The owed prompt is picked up from the store on this path.
        EXPECT_EQ(Game()._loginDays, 5);
        EXPECT_EQ(prefs().GetInt("LoginDayCount"), 5);
        EXPECT_EQ(prefs().GetString("LocalTime"), "2026,12,23");
        EXPECT_FALSE(prefs().HasKey("MyChallengeResult"));
        EXPECT_EQ(prefs().GetInt("TodayJumpRateCount", -1), 0);
        EXPECT_EQ(prefs().GetInt("HasTodayJumpRate", -1), 0);
        EXPECT_TRUE(Game()._isYesterdayNeedJumpRate);
    } else {
        EXPECT_EQ(Game()._loginDays, 4);
        // With the rollover off, even a date that cannot be read stays as it was instead of being
        // replaced by today's.
        EXPECT_EQ(prefs().GetString("LocalTime"), GetParam().stored);
        EXPECT_TRUE(prefs().HasKey("MyChallengeResult"));
    }
}

// The rule is the number of parts first, then equality. Three parts that differ from today, or
// cannot be read as numbers, start a new day, whether the date lies before or after today. Any
// other number of parts leaves the profile alone.
INSTANTIATE_TEST_SUITE_P(Dates, RolloverTest,
                         testing::Values(RolloverCase{"2026,12,22", true},  // yesterday
                                         RolloverCase{"2026,12,24", true},  // the clock was set back
                                         RolloverCase{"2025,12,23", true},  // another year
                                         RolloverCase{"2026,x,23", true},   // not a number: a new day
                                         RolloverCase{"2026,12,", true},    // an empty part
                                         RolloverCase{"2026,12", false},    // two parts: rollover off
                                         RolloverCase{"2026,12,23,1", false},
                                         RolloverCase{"", false}));

TEST_F(ProfileTest, AKillDuringTheRolloverCannotCountTheDayTwice)
{
    SeedStartedProfile();
    prefs().SetString("LocalTime", "2026,12,22");
    // Wraps the store and keeps its state at each commit. It must be in use before LoadGame, so
    // that the writes of the rollover pass through it.
    CommitRecorder disk(prefs());
    services.UsePreferenceStore(&disk);
    LoadGame();
    // A kill leaves the last commit: either yesterday whole, to be rolled over at the next
    // start, or today counted and dated, which that start leaves alone.
    ASSERT_FALSE(disk.commits.empty());
    // The login count decides which side of the rollover a commit is on, and the other four keys
    // have to agree with it. A commit with 5 logins and yesterday's date would count the day again
    // at the next start.
    for (const CommitRecorder::State& state : disk.commits) {
        const bool counted = state.at("LoginDayCount") == PreferenceValue(5);
        if (!counted) {
            EXPECT_EQ(state.at("LoginDayCount"), PreferenceValue(4));
        }
        EXPECT_EQ(state.at("LocalTime"), PreferenceValue(counted ? "2026,12,23" : "2026,12,22"));
        EXPECT_EQ(state.count("MyChallengeResult"), counted ? 0u : 1u);
        EXPECT_EQ(state.at("TodayJumpRateCount"), PreferenceValue(counted ? 0 : 3));
        EXPECT_EQ(state.at("HasTodayJumpRate"), PreferenceValue(counted ? 0 : 1));
    }
    // Without this check, commits that all still held yesterday's state would pass the loop.
    EXPECT_EQ(disk.commits.back().at("LoginDayCount"), PreferenceValue(5));
}

TEST_F(ProfileTest, NonNumericStoredDateIsLogged)
{
    SeedStartedProfile();
    prefs().SetString("LocalTime", "a,b,c");
    LoadGame();
    // The log line must contain the stored text itself, so that the bad value can be recognised.
    EXPECT_THAT(services.log.Lines(), testing::Contains(testing::HasSubstr("a,b,c")));
}

TEST_F(ProfileTest, HighestLevelDerivesTheGuideFlagsAndThePrompt)
{
    LoadGame();
    struct Case {
        int level;
        bool tipsDone, explodeDone, promptOpen;
    };
    // The levels sit on both sides of the changes: the tips guide is open at 2 and done at 3, the
    // explosion guide is open at 10, and the rating prompt is still closed at 15 but open at 16.
    for (Case c : {Case{2, false, true, false}, Case{3, true, true, false}, Case{10, true, false, false},
                   Case{15, true, true, false}, Case{16, true, true, true}}) {
        // One game goes through the whole list, so flags must be derived afresh and not just
        // switched on: the explosion guide goes from done to open at 10 and back to done at 15.
        Game().UpdateMyMaxLevel(c.level);
        EXPECT_EQ(prefs().GetInt("HowManyFixedLevel"), c.level);
        EXPECT_TRUE(Guide()._hasGuidePump);
        EXPECT_TRUE(Guide()._hasGuideWater);
        EXPECT_EQ(Guide()._hasGuide4TipsTrans, c.tipsDone) << c.level;
        EXPECT_EQ(Guide()._hasGuideExplode, c.explodeDone) << c.level;
        EXPECT_EQ(Game()._isJumpRateOpen, c.promptOpen) << c.level;
    }
}

TEST_F(ProfileTest, FreshProfileIgnoresTheAskedLevel)
{
    LoadGame();
    // The start has already stored a 0, so the key is removed to make the profile look fresh
    // again. The update then writes 0 and ignores the 20 it was asked for.
    prefs().DeleteKey("HowManyFixedLevel");
    Game().UpdateMyMaxLevel(20);
    EXPECT_EQ(Game().m_currMaxFixedLevel, 0);
    EXPECT_EQ(prefs().GetInt("HowManyFixedLevel", -1), 0);
    EXPECT_FALSE(Guide()._hasGuidePump);
    EXPECT_FALSE(Game()._isJumpRateOpen);
}

TEST_F(ProfileTest, PromptIsDueOnTheTenthEventAndOwedOnTheTwentieth)
{
    // Level 16 opens the prompt; at 15 the calls below would have nothing to count towards.
    prefs().SetInt("HowManyFixedLevel", 16);
    LoadGame();
    // The tenth event is due and marks today as prompted. The twentieth completes a second ten on
    // the same day, so it returns false, is stored as owed for the next day and leaves the count
    // at 0.
    for (int call = 1; call <= 20; ++call) {
        bool due = Game().UpdateMyJumpRateCount();
        EXPECT_EQ(due, call == 10) << "call " << call;
    }
    EXPECT_EQ(prefs().GetInt("IsYesterdayNeedJumpRate"), 1);
    EXPECT_EQ(prefs().GetInt("HasTodayJumpRate"), 1);
    EXPECT_EQ(prefs().GetInt("TodayJumpRateCount", -1), 0);
}

TEST_F(ProfileTest, OwedPromptIsGivenAtTheFirstEventOfTheNextDay)
{
    prefs().SetInt("HowManyFixedLevel", 16);
    // Yesterday's date makes the start a rollover, which is when the owed flag is read. With
    // today's date the flag would be ignored.
    prefs().SetString("LocalTime", "2026,12,22");
    prefs().SetInt("IsYesterdayNeedJumpRate", 1);
    LoadGame();
    // The owed prompt does not wait for ten events. Giving it clears the stored flag, so the very
    // next event is not due.
    EXPECT_TRUE(Game().UpdateMyJumpRateCount());
    EXPECT_EQ(prefs().GetInt("IsYesterdayNeedJumpRate", -1), 0);
    EXPECT_FALSE(Game().UpdateMyJumpRateCount());
}

TEST_F(ProfileTest, NeverPromptAgainStoresNothing)
{
    prefs().SetInt("HowManyFixedLevel", 16);
    // The presence of the key is what counts, whatever text it holds.
    prefs().SetString("IsNeverJumpRate", "any value");
    LoadGame();
    auto before = Snapshot();
    // Twelve calls go past the tenth, where a prompt would otherwise be due.
    for (int call = 0; call < 12; ++call)
        EXPECT_FALSE(Game().UpdateMyJumpRateCount());
    EXPECT_TRUE(SameEntries(Snapshot(), before));
}

TEST_F(ProfileTest, CoinsChangeWithoutBoundsAndShowOnTheSecondPage)
{
    prefs().SetInt("PlayerCoins", 30);
    LoadGame();
    // The balance may go below zero: 30 - 50 = -20 is stored and shown as it is, so a caller that
    // needs enough coins has to check before it spends.
    Game().ChangePlayerCoins(-50);
    EXPECT_EQ(Game().PlayerCoins(), -20);
    EXPECT_EQ(prefs().GetInt("PlayerCoins"), -20);
    EXPECT_EQ(SecondPagePanelManager::Instance()->m_CoinTxt->text, "-20");
}

} // namespace
} // namespace Rillway::Testing
