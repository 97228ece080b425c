// Loading a level onto the board: which record, which sheet and layout, which pieces, and what is left of the last one.
#include "BoardGame.h"
#include "shell/TimerManager.h"
#include "platform/GridLayout.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

// Levels are counted from 1, so this picture is fixed level 1. Its 3 rows of 4 tokens make 12
// cells, 5 of them pieces (S, I, L, I, E); the tests below expect exactly these counts, so a
// change to the drawing changes them too.
constexpr const char* kFourWide = R"(S> I0 L2 .
                                     .  .  I1 .
                                     .  .  E  .)";
// Fixed level 2: 3 rows of 6 tokens make 18 cells, 8 of them pieces. Its counts differ from those
// of the first picture, so leftovers of one level show up in the counts of the other.
constexpr const char* kSixWide = R"(Sv .  .  .  .  .
                                    I1 .  .  .  .  .
                                    L0 I0 I0 I0 I0 E)";

// The order fixes the level numbers: 1 is the 4-wide record, 2 the 6-wide one, and 3 is the first
// number outside.
LevelData Catalogue()
{
    LevelData data;
    data.levelDataInfo.push_back(LevelFromPicture(kFourWide, true));
    data.levelDataInfo.push_back(LevelFromPicture(kSixWide));
    return data;
}

// One challenge of two days. The days differ only in the state of the pipe, I0 or I1, which is how
// a picture tells which record was loaded.
LevelDailyData DailyAskingForTheSmallSheet()
{
    // The record asks for the 4-wide sheet; daily levels never get it.
    return {{{"first", {LevelFromPicture("S> I0 E", true), LevelFromPicture("S> I1 E")}}}};
}

// A picture as the store shows it: on the whole sheet, states written out.
std::string OnSheet(std::string_view pPicture, bool pIsSheet4X6 = false)
{
    // Drawing the board and writing it out again pads a short picture with blank cells up to the
    // sheet's size, so the text can be compared directly with PictureOfBoard().
    return ::Rillway::Test::PictureOf(::Rillway::Test::BoardFromPicture(
        pPicture, pIsSheet4X6 ? SearchBoard::kSheet4Rows : SearchBoard::kSheet6Rows,
        pIsSheet4X6 ? SearchBoard::kSheet4Columns : SearchBoard::kSheet6Columns));
}

class BoardLoadTest : public BoardGame {
protected:
    void SetUp() override { StartGame(Catalogue(), DailyAskingForTheSmallSheet()); }

    GameObject* PumpPanel() { return Panel("RillwayGamePanel/PumpPanel"); }
    // The pieces in the store's order, blank cells skipped. The pointers are borrowed from the
    // board: once another level is loaded they may only be compared, not followed.
    std::vector<Pump*> Pieces()
    {
        std::vector<Pump*> pieces;
        for (const auto& cells : Store().GetPumpData())
            for (Pump* piece : cells)
                if (piece)
                    pieces.push_back(piece);
        return pieces;
    }
};

TEST_F(BoardLoadTest, LevelOutsideTheCatalogueLeavesTheBoard)
{
    PlayLevel(2);
    WaitForSearch();
    // The snapshot is taken after the search, so that the route is part of what a refused load
    // must leave alone.
    const std::vector<Pump*> pieces = Pieces();
    const auto route = TargetRoute();
    const int objects = PumpPanel()->childCount();
    // Playing level 2 has left its own events; dropping them lets the empty list at the end speak
    // for the refused loads alone.
    host.Forget();

    // One below the first level, one past the last of two, and a negative number.
    for (int level : {0, 3, -1}) {
        Board().LoadLevel(level);
        Frame();
        // Pointers are compared, not pictures: the same piece objects must still be on the board,
        // not equal ones built anew.
        EXPECT_EQ(Pieces(), pieces) << "level " << level;
        EXPECT_EQ(PumpPanel()->childCount(), objects);
        EXPECT_EQ(Board().m_CurrLevel, 2);
        EXPECT_EQ(TargetRoute(), route);
    }
    // No timer was touched, and the log says why nothing loaded.
    EXPECT_THAT(host.events, testing::IsEmpty());
    // The space after the number ends it, so a line about level 30 would not pass for level 3.
    for (int level : {0, 3, -1})
        EXPECT_THAT(services.log.Lines(), Contains(HasSubstr("fixed level " + std::to_string(level) + " ")));
}

TEST_F(BoardLoadTest, LevelOutsideTheCatalogueKeepsThePlayedLevelsTimerRunning)
{
    // One second before the refused load and one after it add up to 2. Had the load restarted the
    // timer, the reading would be about 1.
    PlayLevel(2);
    Wait(1);
    Board().LoadLevel(3);
    Wait(1);
    // The win steps stop the current timer and take its time.
    EXPECT_NEAR(TimerManager::Instance()->StopTimer(), 2.0f, 0.05f);
}

struct LayoutCase {
    const char* name;
    bool daily;
    // For a daily case this is the day within challenge 1, otherwise the number of the fixed
    // level.
    int level;
    bool sheet4X6;
    // Cell size and cells per row go together: 4 x 210 and 6 x 140 both give 840, so a row is
    // equally wide on either sheet, spacing aside.
    float cell;
    int cellsPerRow;
    std::string picture;
};

class BoardLayoutTest : public BoardLoadTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(BoardLayoutTest, SheetDecidesTheGridAndTheCellSize)
{
    const LayoutCase& c = GetParam();
    if (c.daily)
        PlayDaily(1, c.level);
    else
        PlayLevel(c.level);
    Frame();
    EXPECT_EQ(Store().m_isSheet4X6, c.sheet4X6);
    auto* grid = PumpPanel()->GetComponent<GridLayout>();
    EXPECT_EQ(grid->cellSize, (Vec2{c.cell, c.cell}));
    EXPECT_EQ(grid->constraintCount, c.cellsPerRow);
    EXPECT_EQ(PictureOfBoard(), c.picture);
    // Whatever is shown inside a cell must be sized with it; a cell object without children has
    // nothing to check here.
    for (const auto& object : PumpPanel()->children())
        for (const auto& child : object->children())
            EXPECT_EQ(child->size, (Vec2{c.cell, c.cell})) << object->name() << "/" << child->name();
}

// The daily case plays the record that asks for the 4-wide sheet and still expects 140 and 6. The
// names become part of the test names, where GoogleTest takes no spaces.
INSTANTIATE_TEST_SUITE_P(Sheets, BoardLayoutTest,
                         testing::Values(LayoutCase{"FourWide", false, 1, true, 210, 4, OnSheet(kFourWide, true)},
                                         LayoutCase{"SixWide", false, 2, false, 140, 6, OnSheet(kSixWide)},
                                         LayoutCase{"DailyIsSixWide", true, 1, false, 140, 6, OnSheet("S> I0 E")}),
                         [](const testing::TestParamInfo<LayoutCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(BoardLoadTest, EveryCellGetsAnObjectAndEveryPieceItsCell)
{
    PlayLevel(1);
    EXPECT_EQ(PumpPanel()->childCount(), 12) << "blank cells hold their place in the grid";
    EXPECT_EQ(Board().m_PumpObjectList.size(), 12u);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            if (Pump* piece = At(row, column)) {
                EXPECT_EQ(piece->row, row);
                EXPECT_EQ(piece->column, column);
                // Loading alone sets this flag on the pieces; nothing has been tapped yet.
                EXPECT_TRUE(piece->m_isChose);
            }
    EXPECT_THAT(host.events, Contains("start FixedLevel1PassTime"));
}

TEST_F(BoardLoadTest, SixWideLevelAfterAFourWideOneKeepsNothingOfIt)
{
    PlayLevel(1);
    WaitForSearch();
    // A Ref turns false when its piece is destroyed, which a raw pointer could not show.
    std::vector<Ref<Pump>> old;
    for (Pump* piece : Pieces())
        old.emplace_back(piece);
    // Without this count the loop further down would pass on an empty list and prove nothing.
    ASSERT_EQ(old.size(), 5u);

    PlayLevel(2);
    Frame();
    for (const Ref<Pump>& piece : old)
        EXPECT_FALSE(piece) << "a piece of the old level is still alive";
    // The 6-wide level does not use this grid, so a pointer left in it would point to a destroyed
    // piece.
    for (const auto& cells : Store().m_PumpArray2)
        for (Pump* piece : cells)
            EXPECT_EQ(piece, nullptr) << "the 4-wide grid keeps a piece";
    EXPECT_EQ(Pieces().size(), 8u);
    for (Pump* piece : Pieces())
        EXPECT_EQ(piece->gameObject()->parent(), PumpPanel());
    // 18 is the new level alone; objects left from the first level would bring it to as many as
    // 30.
    EXPECT_EQ(PumpPanel()->childCount(), 18);
    // Checked before waiting for the new level's search, which would fill the route again.
    EXPECT_TRUE(Store().GetTargetPumpData()->empty()) << "the old route went with its pieces";
}

struct LoadedPieceCase {
    const char* name;
    const char* token;
    // The expected numbers, in order; the double elbow has two entries, the other kinds here one.
    std::vector<int32_t> passages;
    // The source is shown at once; the pipes turn in from 0.
    float angleAtOnce;
    // Pipes end at -90 degrees times their state: state 1 at -90, state 3 at -270. Sources do not
    // turn in, so for them both angles are the same.
    float angleAfterTurn;
};

class LoadedPieceTest : public BoardGame, public testing::WithParamInterface<LoadedPieceCase> {};

TEST_P(LoadedPieceTest, ShowsAndOpensItsStoredState)
{
    const LoadedPieceCase& c = GetParam();
    // The sink takes column 0, which puts the piece under test at row 0, column 1.
    StartGame(FixedLevels({std::string("E ") + c.token}));
    PlayLevel(1);
    Pump* piece = At(0, 1);
    // Checked before any waiting: the passages hold from the load on, while the picture of a pipe
    // is still turning.
    EXPECT_THAT(piece->m_dirType, ElementsAreArray(c.passages));
    EXPECT_EQ(piece->gameObject()->angle, c.angleAtOnce);
    // A little longer than the turn itself, so that the last step of the animation has been made.
    Wait(Pump::kTurnSeconds + 0.05);
    EXPECT_NEAR(piece->gameObject()->angle, c.angleAfterTurn, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadedPieceTest,
                         testing::Values(LoadedPieceCase{"ElbowState3", "L3", {18}, 0, -270},
                                         LoadedPieceCase{"StraightState1", "I1", {10}, 0, -90},
                                         LoadedPieceCase{"DoubleElbowState1", "Z1", {12, 18}, 0, -90},
                                         LoadedPieceCase{"SourceFacingLeft", "S<", {16}, 90, 90},
                                         LoadedPieceCase{"SourceFacingRight", "S>", {4}, 270, 270}),
                         [](const testing::TestParamInfo<LoadedPieceCase>& pInfo) {
                             return std::string(pInfo.param.name);
                         });

TEST_F(BoardLoadTest, CellsAreFoundByTheExactTextOfTheirName)
{
    LevelDataInfo level = LevelFromPicture("S> I0 E");
    // Same numbers as "0x1" but another text, so no node is found for the middle cell.
    level.nodeDataInfo[1].nodeID = "00x1";
    LevelData data;
    data.levelDataInfo.push_back(level);
    // Replaces the catalogues given in SetUp, and has to come before PlayLevel, which reads them.
    RillwayGamePanelManager::UseCatalogues(data, DailyAskingForTheSmallSheet());
    PlayLevel(1);
    EXPECT_EQ(At(0, 1), nullptr);
    ASSERT_NE(At(0, 2), nullptr);
    EXPECT_EQ(At(0, 2)->m_type, PumpType::EndPump);
    // A blank cell has a node and still gets an object; a cell without a node gets none. Three
    // columns therefore leave two objects.
    EXPECT_EQ(PumpPanel()->childCount(), 2) << "the sink takes the missing cell's place in the grid";
}

TEST_F(BoardLoadTest, LoadingTwiceIsLoadingOnce)
{
    PlayLevel(2);
    WaitForSearch();
    const std::string board = PictureOfBoard();
    const auto route = TargetRoute();
    const int standard = Board().m_standareClicks;

    // Neither a frame nor the search is waited for between the two loads, so the second one meets
    // the first unfinished.
    PlayLevel(2);
    PlayLevel(2);
    Frame();
    EXPECT_EQ(PictureOfBoard(), board);
    // 18 objects, not 36 or 54: each load has cleared away the one before.
    EXPECT_EQ(PumpPanel()->childCount(), 18);
    EXPECT_EQ(Board().m_PumpObjectList.size(), 18u);
    WaitForSearch();
    EXPECT_EQ(TargetRoute(), route);
    EXPECT_EQ(Board().m_standareClicks, standard);
}

struct DailyCase {
    const char* name;
    int challenge, day;
    std::string picture;
};

class DailyLoadTest : public BoardLoadTest, public testing::WithParamInterface<DailyCase> {};

// The board shows the record the day falls on, but the fields and the timer keep the day that was
// asked for: day 3 shows the first record and starts the timer of Day3.
TEST_P(DailyLoadTest, DayPicksTheRecordAndStartsItsTimer)
{
    const DailyCase& c = GetParam();
    PlayDaily(c.challenge, c.day);
    EXPECT_EQ(PictureOfBoard(), c.picture);
    EXPECT_EQ(Board().m_CurrAutoGenLevel, c.challenge);
    EXPECT_EQ(Board().m_CurrAutoGenDay, c.day);
    const std::string timer = "start AutoGenLevel" + std::to_string(c.challenge) + "Day" + std::to_string(c.day) + "PassTime";
    EXPECT_THAT(host.events, Contains(timer));
}

// The index is day - 1 counted round two records. Day 3 gives 2, back to record 0; 2147483647
// gives an even number, record 0 again. The smallest day gives -2147483649, which no 32-bit int
// holds; it is odd and lands on record 1, provided the remainder is made non-negative. That day is
// written as a subtraction because 2147483648 is no int literal.
INSTANTIATE_TEST_SUITE_P(Days, DailyLoadTest,
                         testing::Values(DailyCase{"FirstDay", 1, 1, OnSheet("S> I0 E")},
                                         DailyCase{"LastDay", 1, 2, OnSheet("S> I1 E")},
                                         // Past the last record the days start over.
                                         DailyCase{"DayAfterTheLast", 1, 3, OnSheet("S> I0 E")},
                                         // Any day a profile may hold, without overflow on the way.
                                         DailyCase{"LargestDay", 1, 2147483647, OnSheet("S> I0 E")},
                                         DailyCase{"SmallestDay", 1, -2147483647 - 1, OnSheet("S> I1 E")}),
                         [](const testing::TestParamInfo<DailyCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(BoardLoadTest, DayBeyondTheRecordsIsLogged)
{
    // Starting over still loads a level, so the log is the one sign that the day had no record of
    // its own.
    PlayDaily(1, 3);
    EXPECT_THAT(services.log.Lines(), Contains(HasSubstr("day 3")));
}

TEST_F(BoardLoadTest, ChallengeOutsideTheCatalogueDoesNothingButLog)
{
    PlayLevel(2);
    WaitForSearch();
    const std::vector<Pump*> pieces = Pieces();
    host.Forget();
    // The catalogue holds one challenge, so 0 and 2 lie on either side of it. Unlike days,
    // challenges do not start over.
    for (int challenge : {0, 2}) {
        Board().SelfGenLoadLevel(challenge, 1);
        Frame();
        EXPECT_EQ(Pieces(), pieces);
        // Still 0, because only a fixed level has been played.
        EXPECT_EQ(Board().m_CurrAutoGenLevel, 0);
        EXPECT_THAT(services.log.Lines(), Contains(HasSubstr("challenge " + std::to_string(challenge))));
    }
    EXPECT_THAT(host.events, testing::IsEmpty());
}

} // namespace
} // namespace Rillway::Testing
