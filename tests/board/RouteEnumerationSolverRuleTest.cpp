// The enumeration under the solver's double-elbow rule: where it parts from the game's, and where it does not.

#include "board/RandomBoards.h"
#include "board/TestPictures.h"
#include "board/RouteEnumeration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::CrossesADoubleElbowInBothStates;
using Test::PictureOf;

// Builds an expected route from {row, column} pairs in flow order. Repeated cells stay in, because
// a route lists a piece once for each time it is crossed, so a comparison checks the order and the
// second crossings alike.
std::vector<BoardCell> Route(std::initializer_list<std::pair<int, int>> pCells)
{
    std::vector<BoardCell> cells;
    for (const auto& [row, column] : pCells)
        cells.push_back({row, column});
    return cells;
}

TEST(SolverRule, FindsARouteTheGameNeverRecords)
{
    // (1,1) and (1,2) are crossed in state 1 on the way up and in state 0 on the
    // way back: the game keeps a double elbow's state within one route.
    const SearchBoard board = BoardFromPicture(R"(
        E  Z  Z  L
        I  Z  Z  I
        Z  Z  Z  Z
        L  S< Z  Z)");
    EXPECT_FALSE(RouteEnumeration(board).ChosenRoute().m_found);
    // The empty braces take the default cap, which comes before the rule in the constructor;
    // leaving both out, as above, searches by the game's rule.
    const RouteEnumeration solver(board, {}, DoubleElbowRule::Solver);
    const TargetRoute route = solver.ChosenRoute();
    ASSERT_TRUE(route.m_found) << PictureOf(board);
    EXPECT_EQ(route.m_route, Route({{3, 1}, {3, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2},
                                    {1, 2}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_TRUE(CrossesADoubleElbowInBothStates(board, route));
    // Crossings are counted, not pieces: 15 route entries less the source and the sink leave 13,
    // though only 11 different pieces lie between them.
    EXPECT_EQ(route.m_winPumpsCount, 13);
}

TEST(SolverRule, MayChooseAnotherRouteThanTheGame)
{
    const SearchBoard board = BoardFromPicture(R"(
        L  Z  Z  Z  Sv
        I  Z  L  L  Z
        Z  Z  Z  Z  .
        Z  L  Z  L  E)");
    const TargetRoute game = RouteEnumeration(board).ChosenRoute();
    const TargetRoute solver = RouteEnumeration(board, {}, DoubleElbowRule::Solver).ChosenRoute();
    ASSERT_TRUE(game.m_found);
    ASSERT_TRUE(solver.m_found);
    EXPECT_FALSE(CrossesADoubleElbowInBothStates(board, game));
    EXPECT_TRUE(CrossesADoubleElbowInBothStates(board, solver));
    // The double elbows in both states are (2,2) and (2,3). Water crosses (2,2) from right to
    // bottom in state 1 and later from top to right in state 0; it crosses (2,3) from top to left
    // in state 1, then from left to bottom in state 0.
    EXPECT_EQ(solver.m_route, Route({{0, 4}, {1, 4}, {1, 3}, {2, 3}, {2, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0},
                                     {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 4}}));
}

TEST(SolverRule, AgreesWithTheGameWhereNoDoubleElbowIsCrossedAgain)
{
    struct Case {
        const char* what;
        const char* picture;
    };
    // A second crossing alone does not part the two rules. Where the double elbow is passed twice
    // in one state, water goes through (1,1) from left to bottom and then from top to right, state
    // 0 both times.
    const std::vector<Case> cases = {
        {"straight chain", "S> I1 E"},
        {"sink next to the source", "S> E"},
        {"second way into the sink", ".  E  .\nS> L0 .\n.  I0 ."},
        {"crossing passed twice", ".  L0 L0\nE  X0 L0\n.  S^ ."},
        {"double elbow passed twice in one state", ".  L0 L0 .\nS> Z0 X0 E\n.  L0 L0 ."},
        {"path 1 against a later path of as many moves", "L0 I0 E  L0\nZ0 Z0 X0 L0\nI0 S^ L0 L0"},
        {"a later path two moves shorter than path 1", "L0 I0 E  .\nZ0 Z0 L0 .\nI0 S^ L0 L0"},
        {"source opening off the board", "S^ I0 E"},
        {"source state outside the table", "S7 I0 E"},
        {"no sink", "S> I0 I0"},
        {"no source", "I0 I0 E"},
        {"two sources and two sinks", "S> I0 E\nS> I0 E"},
    };
    for (const Case& c : cases) {
        const SearchBoard board = BoardFromPicture(c.picture);
        const RouteEnumeration game(board);
        const RouteEnumeration solver(board, {}, DoubleElbowRule::Solver);
        EXPECT_TRUE(solver.ChosenRoute() == game.ChosenRoute()) << c.what << "\n" << PictureOf(board);
        // Equal path numbers show more than equal routes: an extra path opened before the chosen
        // one would shift its number. On boards without a route both sides are empty.
        EXPECT_EQ(solver.GetEndPumpShortPath(), game.GetEndPumpShortPath()) << c.what;
        EXPECT_EQ(std::vector<int32_t>(solver.EndPumpPaths().begin(), solver.EndPumpPaths().end()),
                  std::vector<int32_t>(game.EndPumpPaths().begin(), game.EndPumpPaths().end()))
            << c.what;
    }
}

TEST(SolverRule, KeepsNoSecondVisitCountAndEndsWithEveryPieceAtRest)
{
    const SearchBoard board = BoardFromPicture(R"(
        E  Z  Z  L
        I  Z  Z  I
        Z  Z  Z  Z
        L  S< Z  Z)");
    const RouteEnumeration solver(board, {}, DoubleElbowRule::Solver);
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t column = 0; column < board.Columns(); ++column) {
            // The picture has no blank cell, so a record is expected everywhere; the assertion
            // stops the test before a null one is read.
            const PumpSearchRecord* record = solver.RecordAt({row, column});
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->m_secondVisitCount, 0);
            EXPECT_EQ(record->m_rotateVisitedCount, 0);
            EXPECT_EQ(record->m_visitedRotateState, 0);
        }
    }
    // The game opens fewer paths here: its second crossings keep state 1.
    EXPECT_GT(solver.PathCount(), RouteEnumeration(board).PathCount());
}

TEST(SolverRule, StepsRunFromTheSourceWithOneNumberSkippedOnEveryPathButTheFirst)
{
    // Path 1 runs straight into the blank; path 2 takes the elbow's second way up to the sink.
    const SearchBoard board = BoardFromPicture(".  E  .\nS> L0 .\n.  I0 .");
    const RouteEnumeration solver(board, {}, DoubleElbowRule::Solver);
    // The steps below belong to path 2, so they mean nothing if another path is chosen.
    ASSERT_EQ(solver.GetEndPumpShortPath(), 2);
    EXPECT_EQ(solver.FirstStepOn({1, 0}, 1), 1);
    // Path 2 numbers the source 0 and the elbow 1, skips 2 and gives the sink 3, which is still
    // the number of pieces on the route.
    EXPECT_EQ(solver.FirstStepOn({1, 0}, 2), 0);
    EXPECT_EQ(solver.FirstStepOn({1, 1}, 2), 1);
    EXPECT_EQ(solver.FirstStepOn({0, 1}, 2), 3);
    // Only path 1 entered the straight. Its missing step is nullopt and not 0, since 0 is a real
    // step, the source's on path 2.
    EXPECT_EQ(solver.FirstStepOn({2, 1}, 2), std::nullopt);
}

} // namespace
} // namespace Rillway
