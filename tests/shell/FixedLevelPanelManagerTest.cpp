// The chapter grid: which chapter opens, which cells are playable, their stars, and the chapter buttons.
#include "board/RillwayGamePanelManager.h"
#include "platform/InputRouter.h"
#include "platform/PointerRelay.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/LevelsGridCellController.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace Rillway::Testing {
namespace {

// A catalogue of `count` levels: the grid reads only how many there are.
LevelData CatalogueOf(int count)
{
    LevelData data;
    data.levelDataInfo.resize(static_cast<std::size_t>(count));
    return data;
}

// Each test swaps in its own fixed-level catalogue, loads the game, opens the grid from the main
// menu and reads the result back from the scene's objects by path.
class FixedLevelPanelManagerTest : public GameFixture {
protected:
    void SetUp() override
    {
        // UseCatalogues replaces both catalogues at once, so both are kept here. Start passes the
        // daily one back unchanged and TearDown restores the pair for the tests that follow.
        m_fixed = RillwayGamePanelManager::FixedLevels();
        m_daily = RillwayGamePanelManager::DailyLevels();
        // The chapter index is static and outlives the scene, so without this reset a test would
        // begin at the chapter an earlier one left.
        FixedLevelPanelManager::m_currChapterIndex = 1;
    }
    void TearDown() override { RillwayGamePanelManager::UseCatalogues(m_fixed, m_daily); }

    // The catalogue and the highest level are set before LoadGame, so the game finds them while it
    // loads. The default of -1 leaves the preference unwritten, as on a new profile, while 0 would
    // be stored.
    void Start(int levels, int maxLevel = -1)
    {
        RillwayGamePanelManager::UseCatalogues(CatalogueOf(levels), m_daily);
        if (maxLevel >= 0)
            services.memoryPrefs.SetInt("HowManyFixedLevel", maxLevel);
        LoadGame();
    }
    // As the main menu's play button does.
    void OpenGrid()
    {
        Tap("MainUIPanel/FixLevelButton");
        loop->Advance(0.5);
    }
    InputRouter::TapOutcome Tap(const std::string& path)
    {
        return InputRouter::TapObject(*scene, root->Find(path), root);
    }
    FixedLevelPanelManager& Grid() { return *FixedLevelPanelManager::Instance(); }
    // A cell's object is named after its level number, so only levels of the chapter on show can
    // be looked up.
    GameObject* Cell(int level) { return Panel("FixedLevelPanel/levelsGridPanel/" + std::to_string(level)); }
    std::string Chapter() { return Panel("FixedLevelPanel/chapter_Txt")->GetComponent<Text>()->text; }
    // The level numbers of the shown cells, in grid order.
    std::vector<std::string> CellNames()
    {
        std::vector<std::string> names;
        // Counts every child, active or not, so a cell left over from an earlier build shows up in
        // the size and the order.
        for (const auto& child : Panel("FixedLevelPanel/levelsGridPanel")->children())
            names.push_back(child->name());
        return names;
    }
    bool Shown(const std::string& path) { return Panel(path)->activeSelf(); }
    int StarsShown(int level)
    {
        int shown = 0;
        for (const char* star : {"star1", "star2", "star3"})
            shown += Cell(level)->Find(star)->activeSelf() ? 1 : 0;
        return shown;
    }
    // A cell counts as locked while its bg_Image is active.
    bool Locked(int level) { return Cell(level)->Find("bg_Image")->activeSelf(); }
    std::string Number(int level) { return Cell(level)->Find("level_Txt")->GetComponent<Text>()->text; }
    // Clears m_backAndFore before Init, because while it is set the grid keeps the chapter the
    // buttons chose instead of following the level last played.
    void Reopen(int lastLoaded)
    {
        RillwayGamePanelManager::Instance()->m_CurrLevel = lastLoaded;
        Grid().m_backAndFore = false;
        Grid().Init();
    }

    LevelData m_fixed;
    LevelDailyData m_daily;
};

TEST_F(FixedLevelPanelManagerTest, FreshProfileOpensChapterOneWithOnlyLevelOnePlayable)
{
    // At 16 cells a chapter, 32 levels make two chapters, so the first has a next button but no
    // back button.
    Start(32);
    OpenGrid();
    EXPECT_EQ(Chapter(), "1");
    ASSERT_EQ(CellNames().size(), 16u);
    EXPECT_EQ(CellNames().front(), "1");
    EXPECT_EQ(CellNames().back(), "16");
    EXPECT_FALSE(Locked(1));
    EXPECT_EQ(Number(1), "1");
    EXPECT_EQ(StarsShown(1), 0);
    for (int level = 2; level <= 16; ++level) {
        EXPECT_TRUE(Locked(level)) << level;
        EXPECT_EQ(Number(level), "") << "a locked cell shows no number: " << level;
        // A locked cell has no PointerRelay to take a tap, which is why the tap on cell 2 below is
        // not delivered.
        EXPECT_EQ(Cell(level)->GetComponent<PointerRelay>(), nullptr) << level;
    }
    EXPECT_FALSE(Shown("FixedLevelPanel/back_Button"));
    EXPECT_TRUE(Shown("FixedLevelPanel/forw_Button"));

    auto locked = Tap("FixedLevelPanel/levelsGridPanel/2");
    EXPECT_FALSE(locked.delivered);
    EXPECT_EQ(RillwayGamePanelManager::Instance()->m_CurrLevel, 0) << "a locked cell starts nothing";
}

TEST_F(FixedLevelPanelManagerTest, PassedLevelsShowTheirStarsAndTheNextIsPlayable)
{
    services.memoryPrefs.SetInt("FixedLevel1", 3);
    services.memoryPrefs.SetInt("FixedLevel2", 1);
    // Level 3 is reached but not passed: it has a ReadyLevel entry and no FixedLevel entry, so it
    // is playable with no stars.
    services.memoryPrefs.SetInt("ReadyLevel3", 0);
    Start(32, 3);
    OpenGrid();
    EXPECT_EQ(StarsShown(1), 3);
    EXPECT_EQ(StarsShown(2), 1);
    EXPECT_EQ(Number(2), "2");
    EXPECT_FALSE(Locked(3));
    EXPECT_EQ(Number(3), "3");
    EXPECT_EQ(StarsShown(3), 0);
    EXPECT_TRUE(Locked(4));
}

TEST_F(FixedLevelPanelManagerTest, FirstOpeningShowsTheChapterOfTheHighestLevel)
{
    services.memoryPrefs.SetInt("FixedLevel16", 2);
    services.memoryPrefs.SetInt("ReadyLevel17", 0);
    // The boundary case: level 16 is the last cell of chapter 1, yet the grid opens at chapter 2,
    // where level 17, the next one to play, is found.
    Start(160, 16);
    OpenGrid();
    EXPECT_EQ(Chapter(), "2");
    EXPECT_EQ(CellNames().front(), "17");
    EXPECT_FALSE(Locked(17));
    EXPECT_TRUE(Locked(18));
    EXPECT_TRUE(Shown("FixedLevelPanel/back_Button"));
    EXPECT_TRUE(Shown("FixedLevelPanel/forw_Button"));
}

TEST_F(FixedLevelPanelManagerTest, ReopeningShowsTheChapterOfTheLevelLastPlayed)
{
    Start(160);
    OpenGrid();
    // The expected chapter is (level - 1) / 16 + 1 in whole numbers: 32 gives 31 / 16 + 1 = 2, 33
    // gives 32 / 16 + 1 = 3, and 160 gives 159 / 16 + 1 = 10.
    for (auto [played, chapter] : {std::pair{17, "2"}, {32, "2"}, {33, "3"}, {1, "1"}, {160, "10"}}) {
        Reopen(played);
        EXPECT_EQ(Chapter(), chapter) << "after level " << played;
    }
}

TEST_F(FixedLevelPanelManagerTest, TheLastChapterHidesTheNextButton)
{
    Start(32);
    OpenGrid();
    Tap("FixedLevelPanel/forw_Button");
    EXPECT_EQ(Chapter(), "2");
    EXPECT_EQ(CellNames().front(), "17");
    EXPECT_EQ(CellNames().size(), 16u);
    EXPECT_FALSE(Shown("FixedLevelPanel/forw_Button"));
    // One forward tap gives exactly one chapters clip, so opening the grid must not play it as
    // well.
    EXPECT_EQ(std::count_if(services.sound.Events().begin(), services.sound.Events().end(),
                            [](const auto& e) { return e.what == "play" && e.clip == "chapters"; }),
              1);
}

TEST_F(FixedLevelPanelManagerTest, AShortLastChapterIsReachedOnlyThroughItsLevel)
{
    // 100 levels fill six chapters (96 cells) and leave four over. Level 81 is the first cell of
    // chapter 6.
    Start(100, 81);
    OpenGrid();
    EXPECT_EQ(Chapter(), "6");
    EXPECT_FALSE(Shown("FixedLevelPanel/forw_Button")) << "100 levels make six full chapters";
    // Level 98 lies in the short chapter, (98 - 1) / 16 + 1 = 7, which the hidden next button
    // cannot reach.
    Reopen(98);
    EXPECT_EQ(Chapter(), "7");
    EXPECT_THAT(CellNames(), testing::ElementsAre("97", "98", "99", "100"));
    Tap("FixedLevelPanel/back_Button");
    EXPECT_EQ(Chapter(), "6");
    EXPECT_EQ(CellNames().front(), "81");
}

TEST_F(FixedLevelPanelManagerTest, ChapterButtonsKeepTheChapterOnTheNextOpening)
{
    Start(160);
    OpenGrid();
    Tap("FixedLevelPanel/forw_Button");
    Tap("FixedLevelPanel/forw_Button");
    EXPECT_EQ(Chapter(), "3");
    EXPECT_TRUE(Grid().m_backAndFore);
    // Init is called directly, as Reopen would clear the flag that holds chapter 3.
    Grid().Init();
    EXPECT_EQ(Chapter(), "3");
    EXPECT_EQ(FixedLevelPanelManager::m_currChapterIndex, 3);
}

TEST_F(FixedLevelPanelManagerTest, APlayableCellOpensItsLevelOverTheGridAndLeavesDailyMode)
{
    Start(static_cast<int>(m_fixed.levelDataInfo.size()));
    // Start fills the catalogue with blank levels, which is enough to draw the grid but not to
    // play one. The real catalogue goes in before the cell is tapped, and the equal count keeps
    // the grid the same.
    RillwayGamePanelManager::UseCatalogues(m_fixed, m_daily);
    // Daily mode is switched on first, so that the check after OpenGrid shows the grid turning it
    // off.
    DailyChallengePanelManager::Instance()->m_isNowAutoMode = true;
    OpenGrid();
    EXPECT_FALSE(DailyChallengePanelManager::Instance()->m_isNowAutoMode);
    ASSERT_TRUE(Tap("FixedLevelPanel/levelsGridPanel/1").delivered);
    EXPECT_EQ(RillwayGamePanelManager::Instance()->m_CurrLevel, 1);
    auto entries = Game().StackEntries();
    // From the bottom: the main menu, the grid with the second page, then the battle controls with
    // the board.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], (std::vector<GameObject*>{Panel("BattleUIPanel"), Panel("RillwayGamePanel")}));
    EXPECT_TRUE(Shown("SecondPagePanel"));
    EXPECT_TRUE(Shown("FixedLevelPanel")) << "the grid stays behind the board";
}

TEST_F(FixedLevelPanelManagerTest, CellsAreRebuiltOnEveryInit)
{
    Start(160);
    OpenGrid();
    Grid().Init();
    Grid().Init();
    // The grid has now been built three times, by the opening and two Init calls. One frame of
    // zero length runs before the count, which must be 16 and not 48.
    loop->Step(0);
    EXPECT_EQ(CellNames().size(), 16u);
    EXPECT_EQ(Grid().m_gridCells.size(), 16u);
}

} // namespace
} // namespace Rillway::Testing
