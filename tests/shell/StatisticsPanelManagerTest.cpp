// The statistics screen: opened from the main menu, it shows what the profile
// holds and what the game records as it is played, and goes back to the menu.
#include "board/BoardGame.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/StatisticsPanelManager.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Drives the real screen through taps on its buttons and reads back the text and visibility of its
// objects. Tests that need saved results write them to the in-memory store before StartGame.
class StatisticsTest : public BoardGame {
protected:
    IPreferenceStore& Prefs() { return services.memoryPrefs; }
    StatisticsPanelManager& Screen() { return *StatisticsPanelManager::Instance(); }
    // Gives the router's reason for refusing the tap, so an empty string means it went through.
    // This name hides BoardGame::Tap(row, column), which is why the tests below spell out
    // BoardGame::Tap to touch a piece on the board.
    std::string Tap(const std::string& pPath) { return InputRouter::TapObject(*scene, Panel(pPath), root).refusal; }
    std::string Open() { return Tap("MainUIPanel/StatsButton"); }
    std::string TextOf(const std::string& pPath) { return Panel("StatisticsPanel/" + pPath)->GetComponent<Text>()->text; }
    // Looks at activeInHierarchy, so a row also counts as hidden while the panel above it is
    // closed; open the screen before asking.
    bool Shown(const std::string& pPath) { return Panel("StatisticsPanel/" + pPath)->activeInHierarchy(); }
    bool Enabled(const std::string& pButton)
    {
        return Panel("StatisticsPanel/List/" + pButton)->GetComponent<Button>()->interactable;
    }
    // The level numbers of the rows shown.
    std::vector<std::string> RowLevels()
    {
        std::vector<std::string> levels;
        // Row objects are numbered from 1, and hidden ones are skipped, so a short last page gives
        // a shorter list.
        for (int i = 1; i <= StatisticsPanelManager::kRows; ++i)
            if (Shown("List/Row" + std::to_string(i)))
                levels.push_back(TextOf("List/Row" + std::to_string(i) + "/level_Txt"));
        return levels;
    }
    // The names of the panels in each stack entry, in stack order: with the screen open, the
    // menu's entry comes first and the statistics entry after it.
    std::vector<std::vector<std::string>> Stack()
    {
        std::vector<std::vector<std::string>> names;
        for (const auto& entry : Game().StackEntries()) {
            names.emplace_back();
            for (GameObject* panel : entry)
                names.back().push_back(panel->name());
        }
        return names;
    }
    // Fourteen of sixteen levels passed: stars 3, 2, 3, 1, 3, ...
    void PassFourteen()
    {
        const int stars[] = {3, 2, 3, 1, 3, 3, 2, 3, 3, 3, 2, 1, 3, 3};
        for (int n = 1; n <= 14; ++n)
            Prefs().SetInt("FixedLevel" + std::to_string(n), stars[n - 1]);
        // Only level 2 gets bests, in taps and in milliseconds; the other thirteen passed levels
        // have stars alone and must show a dash.
        Prefs().SetInt("BestTaps2", 5);
        Prefs().SetInt("BestTime2", 65400);
    }
    static LevelData Sixteen()
    {
        LevelData levels;
        // Sixteen copies of one small board whose straight needs a single turn. Sixteen levels at
        // three stars each make the 48 in the stars tile.
        for (int n = 1; n <= 16; ++n)
            levels.levelDataInfo.push_back(LevelFromPicture("S> I1 E"));
        return levels;
    }
};

TEST_F(StatisticsTest, OpensFromTheMenuWithWhatTheProfileHolds)
{
    PassFourteen();
    Prefs().SetInt("PlaySeconds", 3905);
    Prefs().SetInt("DailyStreak", 3);
    Prefs().SetInt("DailyStreakBest", 5);
    Prefs().SetString("DailyStreakDay", "2026,12,22");
    StartGame(Sixteen());
    ASSERT_EQ(Open(), "");
    EXPECT_EQ(Stack(), (std::vector<std::vector<std::string>>{{"MainUIPanel"}, {"StatisticsPanel"}}));
    // The menu keeps its place in the stack but is itself switched off while the screen covers it.
    EXPECT_FALSE(Panel("MainUIPanel")->activeSelf());
    EXPECT_EQ(TextOf("levelsTile/value"), "14");
    // Nine threes, three twos and two ones: 27 + 6 + 2 = 35. The nine threes are also the next
    // tile's figure.
    EXPECT_EQ(TextOf("starsTile/value"), "35/48");
    EXPECT_EQ(TextOf("threeStarTile/value"), "9");
    // 3905 s is one hour, five minutes and five seconds; the odd seconds are dropped.
    EXPECT_EQ(TextOf("playTimeTile/value"), "1 h 05 min");
    EXPECT_EQ(TextOf("streakTile/value"), "3 days");
    EXPECT_EQ(TextOf("streakTile/caption"), "daily streak \u00b7 best 5");
    EXPECT_EQ(TextOf("List/Row2/taps_Txt"), "5");
    // 65400 ms is 65.4 s, shown as a minute and five seconds.
    EXPECT_EQ(TextOf("List/Row2/time_Txt"), "1:05");
    EXPECT_EQ(TextOf("List/Row1/taps_Txt"), "\u2013") << "won before the game kept bests";
    // Level 2 holds two stars, so its second star is lit and its third is not.
    EXPECT_TRUE(Shown("List/Row2/image_2/star2"));
    EXPECT_FALSE(Shown("List/Row2/image_3/star3"));
    EXPECT_FALSE(Shown("List/emptyText"));
}

TEST_F(StatisticsTest, TheListScrollsAPageAtATimeWithinItsEnds)
{
    PassFourteen();
    StartGame(Sixteen());
    ASSERT_EQ(Open(), "");
    // Six rows a page split fourteen levels into 1 to 6, 7 to 12 and 13 to 14, so two taps on the
    // down button reach the end.
    EXPECT_THAT(RowLevels(), ElementsAre("1", "2", "3", "4", "5", "6"));
    EXPECT_EQ(TextOf("List/pageText"), "1\u20136 of 14");
    EXPECT_FALSE(Enabled("upButton"));
    EXPECT_TRUE(Enabled("downButton"));
    ASSERT_EQ(Tap("StatisticsPanel/List/downButton"), "");
    ASSERT_EQ(Tap("StatisticsPanel/List/downButton"), "");
    EXPECT_THAT(RowLevels(), ElementsAre("13", "14"));
    EXPECT_EQ(TextOf("List/pageText"), "13\u201314 of 14");
    EXPECT_TRUE(Enabled("upButton"));
    EXPECT_FALSE(Enabled("downButton"));
    // Called directly because the down button is now disabled: the limit has to hold in Scroll
    // itself, not just in the button.
    Screen().Scroll(1);
    EXPECT_THAT(RowLevels(), ElementsAre("13", "14")) << "the last page is the end";
    // Going up from 13 lands on 7, a whole page back, although the last page shows only two rows.
    ASSERT_EQ(Tap("StatisticsPanel/List/upButton"), "");
    EXPECT_THAT(RowLevels(), ElementsAre("7", "8", "9", "10", "11", "12"));
}

TEST_F(StatisticsTest, AFreshProfileShowsAnEmptyList)
{
    StartGame(Sixteen());
    ASSERT_EQ(Open(), "");
    EXPECT_EQ(TextOf("levelsTile/value"), "0");
    EXPECT_EQ(TextOf("starsTile/value"), "0/48");
    // Unpassed levels get no row, even though the game has sixteen of them.
    EXPECT_TRUE(RowLevels().empty());
    EXPECT_TRUE(Shown("List/emptyText"));
    EXPECT_EQ(TextOf("List/pageText"), "");
    EXPECT_FALSE(Enabled("upButton"));
    EXPECT_FALSE(Enabled("downButton"));
}

TEST_F(StatisticsTest, BackAndTheBackKeyReturnToTheMenu)
{
    StartGame(Sixteen());
    ASSERT_EQ(Open(), "");
    ASSERT_EQ(Tap("StatisticsPanel/topBar/back_Button"), "");
    EXPECT_EQ(Stack(), (std::vector<std::vector<std::string>>{{"MainUIPanel"}}));
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());
    EXPECT_FALSE(Panel("StatisticsPanel")->activeSelf());
    // Opened a second time so that the back key starts from the same state as the button did.
    ASSERT_EQ(Open(), "");
    ASSERT_EQ(InputRouter::PressKey(*scene, Key::Back, root).refusal, "");
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());
    EXPECT_FALSE(Panel("StatisticsPanel")->activeSelf());
}

TEST_F(StatisticsTest, AWinKeepsTheLevelsBestTapsAndTime)
{
    StartGame(Sixteen());
    PlayLevel(1);
    WaitForSearch();
    // Turns the straight into line, the one tap that counts. The later tap on the source at (0, 0)
    // releases the water and is not added to the best.
    ASSERT_EQ(BoardGame::Tap(0, 1), "");
    Wait(2);
    ASSERT_EQ(BoardGame::Tap(0, 0), "");
    EXPECT_EQ(Prefs().GetInt("BestTaps1"), 1);
    // From the load to the release of the water.
    EXPECT_NEAR(Prefs().GetInt("BestTime1"), 3050, 20);
}

TEST_F(StatisticsTest, PlayTimeIsSavedEveryTenSecondsAndAtTheQuit)
{
    StartGame(Sixteen());
    // Saves fall at 10 and 20 s, leaving 5 s in memory only. The screen adds those to the stored
    // 20, and quitting writes them out.
    Wait(25);
    EXPECT_EQ(Prefs().GetInt("PlaySeconds"), 20);
    ASSERT_EQ(Open(), "");
    EXPECT_EQ(TextOf("playTimeTile/value"), "25 s") << "with the seconds not saved yet";
    loop->Quit();
    EXPECT_EQ(Prefs().GetInt("PlaySeconds"), 25);
}

struct StreakWinCase {
    const char* name;
    // Entries end in a semicolon and start with the level number; a zero in the second field marks
    // a level not yet won.
    const char* results; // the day's results before the win of level 5
    int streak;
};

class DailyStreakWinTest : public StatisticsTest, public testing::WithParamInterface<StreakWinCase> {};

// The streak may grow only if the win leaves no level of the day unwon. In the first case levels 1
// to 4 are already won, so level 5 completes the day; in the second, level 3 is still open and the
// streak stays at 0.
TEST_P(DailyStreakWinTest, WinningTheDaysLastLevelCountsTheDay)
{
    const StreakWinCase& c = GetParam();
    Prefs().SetString("MyChallengeResult", c.results);
    Prefs().SetInt("HowManyFixedLevel", 65);
    LevelDailyData daily;
    for (int n = 1; n <= 5; ++n) {
        std::string id = "c";
        id += std::to_string(n);
        // The straight already lies in line here, so one tap on the source is enough to win.
        daily.challengeLevel.push_back({id, {LevelFromPicture("S> I0 E")}});
    }
    StartGame(Sixteen(), daily);
    // The list reads the day's results as the player opens it.
    ASSERT_EQ(Tap("MainUIPanel/DailyChallengeButton"), "");
    DailyChallengePanelManager::Instance()->PlayDailyLevel(5, 1);
    WaitForSearch();
    ASSERT_EQ(BoardGame::Tap(0, 0), "");
    EXPECT_EQ(Prefs().GetInt("DailyStreak"), 0) << "the win is stored once the water reaches the sink";
    Wait(5);
    EXPECT_EQ(Prefs().GetInt("DailyStreak"), c.streak);
    // The date is the fixture's default today. Without a completed day the key is never written
    // and reads back empty.
    EXPECT_EQ(Prefs().GetString("DailyStreakDay"), c.streak ? "2026,12,23" : "");
}

// The last argument names each case after its name field, which must therefore be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyStreakWinTest,
    testing::Values(StreakWinCase{"AllFiveWon", "1,3,10;2,1,20;3,2,30;4,3,40;5,0,50;", 1},
                    StreakWinCase{"OneStillUnwon", "1,3,10;2,1,20;3,0,30;4,3,40;5,0,50;", 0}),
    [](const testing::TestParamInfo<StreakWinCase>& pInfo) { return std::string(pInfo.param.name); });

} // namespace
} // namespace Rillway::Testing
