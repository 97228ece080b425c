// The water walk on small drawn boards: where it stops, what it lists, when it counts as a win.
#include "board/WaterWalk.h"

#include "board/TestPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::PictureOf;

// Writes a route as one string so that a failed comparison prints readable cells. Order and
// repeats are kept: {{0, 0}, {0, 1}} gives "(0,0)(0,1)", and an empty route gives "".
std::string Cells(const std::vector<BoardCell>& pCells)
{
    std::string text;
    for (const BoardCell& cell : pCells)
        text.append("(").append(std::to_string(cell.row)).append(",").append(std::to_string(cell.column)).append(")");
    return text;
}

// One board and what the walk over it must report. Names become test names, so they must be unique
// and hold only letters, digits and underscores.
struct WalkCase {
    const char* name;
    const char* picture;
    bool reachedSink;
    // Set only in rows that also reach the sink. "S> I0" lists its pipe in the route and still
    // expects false here.
    bool passedPipe;
    // Cells as {row, column} in the order the water meets them, starting with the source and
    // ending with the sink if it is reached.
    std::vector<BoardCell> route;
};

class WaterWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(WaterWalkTest, FollowsThePassagesAsTurned)
{
    const WalkCase& c = GetParam();
    const SearchBoard board = BoardFromPicture(c.picture);
    const WaterWalkResult walk = WaterWalk(board);
    EXPECT_EQ(walk.m_reachedSink, c.reachedSink) << PictureOf(board);
    EXPECT_EQ(walk.m_passedPipe, c.passedPipe);
    // Reaching the sink is not enough for a win: "S> E" gives reachedSink true and passedPipe
    // false, so IsWin() must be false.
    EXPECT_EQ(walk.IsWin(), c.reachedSink && c.passedPipe);
    EXPECT_EQ(Cells(walk.m_route), Cells(c.route)) << PictureOf(board);
}

// The rows separate two kinds of failure: a source that opens off the board still lists itself,
// while a source without an opening, or no source, gives an empty route. In the last row the water
// runs (0,0), (0,1), (1,1), (1,0) and stops below the source, which is not listed again.
INSTANTIATE_TEST_SUITE_P(
    Boards, WaterWalkTest,
    testing::Values(
        WalkCase{"StraightChain", "S> I0 I0 E", true, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        WalkCase{"ElbowsTurnTheWater",
                 R"(Sv .  .
                    L0 L2 .
                    .  L0 E)",
                 true, true, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        // Across the crossing, round three elbows and down through it again.
        WalkCase{"CrossingPassedTwiceIsListedTwice",
                 R"(.  L1 L2
                    S> X0 L3
                    .  L0 E)",
                 true, true, {{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}},
        // A double elbow takes the water by whichever of its two passages holds the entry side.
        WalkCase{"DoubleElbowByFirstPassage",
                 R"(.  E
                    S> Z0)",
                 false, false, {{1, 0}, {1, 1}}},
        WalkCase{"DoubleElbowBySecondPassageReaches",
                 R"(.  E  .
                    S> Z1 .)",
                 true, true, {{1, 0}, {1, 1}, {0, 1}}},
        WalkCase{"SinkFromTheRight", "E3 I0 S<", true, true, {{0, 2}, {0, 1}, {0, 0}}},
        WalkCase{"SinkFromAbove",
                 R"(Sv
                    I1
                    E2)",
                 true, true, {{0, 0}, {1, 0}, {2, 0}}},
        WalkCase{"SinkFromBelow",
                 R"(E1
                    I1
                    S^)",
                 true, true, {{2, 0}, {1, 0}, {0, 0}}},
        WalkCase{"SinkRightNextToTheSource", "S> E", true, false, {{0, 0}, {0, 1}}},
        WalkCase{"SourceFacingOffTheBoard", "S< I0 E", false, false, {{0, 0}}},
        WalkCase{"SourceWithoutOpening", "S7 E", false, false, {}},
        WalkCase{"NoSource", "I0 E", false, false, {}},
        WalkCase{"PieceTurnedAcross", "S> I0 I1 E", false, false, {{0, 0}, {0, 1}}},
        WalkCase{"EmptyCellInTheWay", "S> I0 . E", false, false, {{0, 0}, {0, 1}}},
        // The last pipe is listed even though its exit leads off the board.
        WalkCase{"PipeLeadingOffTheBoard", "S> I0", false, false, {{0, 0}, {0, 1}}},
        WalkCase{"WaterNeverReturnsToTheSource",
                 R"(S> L2 E
                    L0 L3 .)",
                 false, false, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}),
    [](const testing::TestParamInfo<WalkCase>& pInfo) { return std::string(pInfo.param.name); });

TEST(WaterWalkTest, StartsAtTheSourceItIsGiven)
{
    // Both rows have a source and differ only in the pipe, upright in row 1 and level in row 0, so
    // the result shows which source the walk began from.
    const SearchBoard board = BoardFromPicture(R"(S> I0 E
                                                       S> I1 E)");
    EXPECT_FALSE(WaterWalk(board, {1, 0}).m_reachedSink);
    EXPECT_TRUE(WaterWalk(board, {0, 0}).m_reachedSink);
    EXPECT_TRUE(WaterWalk(board, {0, 1}).m_route.empty()) << "a pipe is no source";
}

} // namespace
} // namespace Rillway
