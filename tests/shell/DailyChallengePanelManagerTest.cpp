// The daily challenge list: the day's results, what each cell shows, rewards
// paid once a day, the level that opens next, and taps on open and locked cells.
#include "board/RillwayGamePanelManager.h"
#include "platform/InputRouter.h"
#include "platform/Text.h"
#include "shell/DailyChallengePanelManager.h"
#include "support/GameFixture.h"
#include "support/ShippedCatalogues.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

// Plays through a day of challenges by storing a result string, opening the list and reporting
// wins, then compares the rewritten string with what the cells show. The string is the state
// shared between the preference store and the manager: opening the list loads it, and a win
// updates it. Cells are checked after the list has been opened again, since that is when they take
// on new results. Win stands in for the win sequence, so payment, unlocking and recording can be
// checked without playing a board.
class DailyChallengePanelManagerTest : public GameFixture {
protected:
    void SetUp() override
    {
        // Chosen before LoadGame, so the game loads with these catalogues in place.
        UseShippedCatalogues();
        LoadGame();
    }

    DailyChallengePanelManager& Daily() { return *DailyChallengePanelManager::Instance(); }
    // The list opens as the main menu's button opens it.
    void OpenList() { Game().PushStackTrans({Panel("DailyChallengePanel"), Panel("SecondPagePanel")}); }
    // Entries end in a semicolon and hold level, stars and coins. Two fields mean a locked level,
    // as in "3,0"; a third field of zero means open but not yet won, as in "2,0,0"; "1,2,10" is
    // level 1 won with two stars for 10 coins.
    void StoreResults(const std::string& value) { services.memoryPrefs.SetString("MyChallengeResult", value); }
    std::string StoredResults() { return services.memoryPrefs.GetString("MyChallengeResult"); }

    GameObject* Cell(int n, const std::string& child = "")
    {
        // Cells are numbered from 1, like the levels. With no child named, the cell itself is
        // returned.
        std::string path = "DailyChallengePanel/Scroll View/Viewport/Content/DailyCell" + std::to_string(n);
        return Panel(child.empty() ? path : path + "/" + child);
    }
    bool Shown(int n, const std::string& child) { return Cell(n, child)->activeSelf(); }
    std::string TextOf(int n, const std::string& child) { return Cell(n, child)->GetComponent<Text>()->text; }
    std::vector<bool> Stars(int n)
    {
        std::vector<bool> shown;
        for (int j = 1; j <= 3; ++j)
            shown.push_back(Shown(n, "image_" + std::to_string(j) + "/star" + std::to_string(j)));
        return shown;
    }
    // What the win sequence asks of the list, in its order.
    bool Win(int level, int stars)
    {
        // The two calls without a level argument work on this field, so it has to be set first.
        Daily().m_currDailyChallengeLevel = level;
        // Asked before the result is stored. Afterwards the entry counts as won, and even a first
        // win would look already paid.
        bool paid = !Daily().CheckIfAlreadyGetCoins(level);
        Daily().CheckIfUpgradeMaxLevel();
        Daily().UpdateMyChallengeResult(stars);
        return paid;
    }
};

TEST_F(DailyChallengePanelManagerTest, AFreshDayOpensLevelOneAndLocksTheRest)
{
    OpenList();
    EXPECT_TRUE(Daily().m_isNowAutoMode);
    // Opening the list is enough to write the day's string. Only level 1 has the third field that
    // marks it as open.
    EXPECT_EQ(StoredResults(), "1,0,0;2,0;3,0;4,0;5,0;");
    EXPECT_EQ(TextOf(1, "name_Txt"), "Level 1");
    EXPECT_EQ(TextOf(1, "reward_Txt"), "10");
    EXPECT_TRUE(Shown(1, "reward_Txt"));
    EXPECT_FALSE(Shown(1, "checkmark_Image"));
    EXPECT_FALSE(Shown(1, "mask"));
    EXPECT_FALSE(Shown(1, "lock"));
    EXPECT_EQ(Daily().m_maxPassedLevel, 0);
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(TextOf(n, "name_Txt"), "Level " + std::to_string(n));
        // The reward grows by 10 a level, so cell 3 reads 30 even while it is locked.
        EXPECT_EQ(TextOf(n, "reward_Txt"), std::to_string(10 * n));
        EXPECT_TRUE(Shown(n, "mask")) << n;
        EXPECT_TRUE(Shown(n, "lock")) << n;
        EXPECT_FALSE(Shown(n, "checkmark_Image")) << n;
        EXPECT_THAT(Stars(n), testing::Each(false)) << n;
    }
}

TEST_F(DailyChallengePanelManagerTest, AWinPaysOnceAndOpensTheNextLevel)
{
    OpenList();
    EXPECT_TRUE(Win(1, 2));
    // One win changes two entries: "1,0,0" becomes "1,2,10", and "2,0" gains its third field and
    // is open.
    EXPECT_EQ(StoredResults(), "1,2,10;2,0,0;3,0;4,0;5,0;");
    // A replay of level 1 pays nothing and keeps its latest stars.
    EXPECT_FALSE(Win(1, 3));
    EXPECT_EQ(StoredResults(), "1,3,10;2,0,0;3,0;4,0;5,0;");

    OpenList();
    EXPECT_TRUE(Shown(1, "checkmark_Image"));
    EXPECT_FALSE(Shown(1, "reward_Txt"));
    EXPECT_FALSE(Shown(2, "mask"));
    EXPECT_EQ(TextOf(2, "reward_Txt"), "20");
    EXPECT_EQ(Daily().m_maxPassedLevel, 1);
}

TEST_F(DailyChallengePanelManagerTest, AReplayOfAnEarlierLevelLeavesTheLaterResults)
{
    StoreResults("1,3,10;2,2,20;3,0,0;4,0;5,0;");
    OpenList();
    EXPECT_EQ(Daily().m_maxPassedLevel, 2);
    EXPECT_FALSE(Win(1, 1));
    // Only the first entry's stars change. Level 2 keeps its win, and level 3 stays open and is
    // not opened afresh or locked.
    EXPECT_EQ(StoredResults(), "1,1,10;2,2,20;3,0,0;4,0;5,0;");
}

TEST_F(DailyChallengePanelManagerTest, LevelFiveOpensNothingFurtherAndASixthIsNeitherPaidNorRecorded)
{
    StoreResults("1,3,10;2,3,20;3,3,30;4,3,40;5,0,0;");
    OpenList();
    EXPECT_EQ(Daily().m_maxPassedLevel, 4);
    // There is no sixth entry to open, so this win changes only its own entry, from "5,0,0" to
    // "5,2,50".
    EXPECT_TRUE(Win(5, 2));
    EXPECT_EQ(StoredResults(), "1,3,10;2,3,20;3,3,30;4,3,40;5,2,50;");
    EXPECT_EQ(Daily().m_maxPassedLevel, 5);
    // Going on from level 5 plays a sixth level beyond the list.
    EXPECT_FALSE(Win(6, 3));
    EXPECT_EQ(StoredResults(), "1,3,10;2,3,20;3,3,30;4,3,40;5,2,50;");
    EXPECT_EQ(Daily().m_ChallengeList.size(), 5u);
}

TEST_F(DailyChallengePanelManagerTest, AReplayInANewRunAfterAllFiveWinsKeepsTheOtherResults)
{
    // The game was started again on the day all five were won.
    StoreResults("1,3,10;2,3,20;3,3,30;4,3,40;5,3,50;");
    OpenList();
    // No entry is open and unwon here, so the highest passed level has to come out as 5 from a
    // list where everything is won.
    EXPECT_EQ(Daily().m_maxPassedLevel, 5);
    EXPECT_FALSE(Win(1, 1));
    EXPECT_EQ(StoredResults(), "1,1,10;2,3,20;3,3,30;4,3,40;5,3,50;");
    EXPECT_TRUE(Daily().CheckIfAlreadyGetCoins(2));
}

TEST_F(DailyChallengePanelManagerTest, OnlyAnUnwonEntryIsPaid)
{
    StoreResults("1,2,10;2,0,0;3,0;4,0;5,0;");
    OpenList();
    struct Case {
        int level;
        bool alreadyPaid;
    };
    // Levels 2, 3 and 5 have no win yet and count as unpaid, even though 3 and 5 are locked.
    // Numbers outside 1 to 5 answer true, which keeps a level beyond the list from being paid.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}, Case{5, false}, Case{6, true},
                   Case{-1, true}})
        EXPECT_EQ(Daily().CheckIfAlreadyGetCoins(c.level), c.alreadyPaid) << c.level;
}

TEST_F(DailyChallengePanelManagerTest, TheListShowsExactlyTheStarsOfTheLatestResult)
{
    OpenList();
    Win(1, 3);
    OpenList();
    EXPECT_THAT(Stars(1), testing::ElementsAre(true, true, true));
    // Fewer stars than before, so stars 2 and 3 have to be switched off again and not just left
    // from the first win.
    Win(1, 1);
    OpenList();
    EXPECT_THAT(Stars(1), testing::ElementsAre(true, false, false));
    EXPECT_TRUE(Shown(1, "checkmark_Image"));
}

TEST_F(DailyChallengePanelManagerTest, ResultsSurviveAnyNumberOfLoadsAndStores)
{
    OpenList();
    Win(1, 2);
    // If loading added to the list without emptying it, four rounds would grow it from 5 entries
    // to 25.
    for (int i = 0; i < 4; ++i) {
        Daily().GetMyChallengeResult();
        Daily().ConcatResults();
    }
    EXPECT_EQ(Daily().m_ChallengeList.size(), 5u);
    EXPECT_EQ(StoredResults(), "1,2,10;2,0,0;3,0;4,0;5,0;");
}

TEST_F(DailyChallengePanelManagerTest, FieldsThatAreNoNumbersShowNoStars)
{
    // The first entry has letters for its level and stars, and the second is locked with a letter
    // for its stars. The level field is shown as it stands, while unreadable stars count as none.
    StoreResults("x,y,10;2,y;3,0;4,0;5,0;");
    OpenList();
    EXPECT_EQ(TextOf(1, "name_Txt"), "Level x");
    EXPECT_THAT(Stars(1), testing::Each(false));
    EXPECT_EQ(TextOf(2, "name_Txt"), "Level 2");
    // The second entry holds no coins field, so the 20 shown does not come from the stored string.
    EXPECT_EQ(TextOf(2, "reward_Txt"), "20");
    EXPECT_TRUE(Shown(2, "lock"));
}

TEST_F(DailyChallengePanelManagerTest, ATapOnAnOpenCellStartsItsLevelAndALockedOneNothing)
{
    StoreResults("1,2,10;2,0,0;3,0;4,0;5,0;");
    OpenList();
    auto before = Game().StackEntries();
    // The tap aims at the background, but a locked cell has its mask and lock showing on top. The
    // router therefore refuses it, and the stack stays equal to the copy taken before.
    auto locked = InputRouter::TapObject(*scene, Cell(3, "bg_Image"), root);
    EXPECT_FALSE(locked.delivered);
    EXPECT_THAT(locked.refusal, testing::HasSubstr("covered by"));
    EXPECT_EQ(Game().StackEntries(), before);

    ASSERT_TRUE(InputRouter::TapObject(*scene, Cell(2, "bg_Image"), root).delivered);
    EXPECT_EQ(Daily().m_currDailyChallengeLevel, 2);
    EXPECT_EQ(Daily().m_currRewardCoins, 20);
    auto* board = RillwayGamePanelManager::Instance();
    // The tapped cell hands its level to the board, and the login day goes with it.
    EXPECT_EQ(board->m_CurrAutoGenLevel, 2);
    EXPECT_EQ(board->m_CurrAutoGenDay, Game()._loginDays);
    EXPECT_EQ(Game().StackEntries().back(),
              (std::vector<GameObject*>{Panel("SecondPagePanel"), Panel("BattleUIPanel"), Panel("RillwayGamePanel")}));
}

} // namespace
} // namespace Rillway::Testing
