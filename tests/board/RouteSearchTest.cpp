// The game's route search against the full enumeration it must agree with.
#include "board/RouteSearch.h"

#include "board/TestPictures.h"
#include "RandomBoards.h"
#include "board/RouteEnumeration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::PictureOf;
using Test::Mixture;
using Test::RandomBoard;
using Test::Describe;
using Test::Below;
using Test::MutatedBoard;

// Enough for every hand-made board here; random boards past it are skipped.
constexpr EnumerationCap kHandMadeBoardCap{20'000, 400'000};

void ExpectSameAsEnumeration(RouteSearch& pSearch, const SearchBoard& pBoard, const TargetRoute& pExpected)
{
    const TargetRoute fast = pSearch.Run(pBoard);
    EXPECT_TRUE(fast == pExpected) << PictureOf(pBoard) << "enumeration: " << Describe(pExpected)
                                   << "\nsearch:      " << Describe(fast);
}

// Kinds drawn with weights; a mixture names how often each kind and a blank cell come up.

const std::vector<Mixture> kMixtures = {
    {"even", 1, 5, 5, 5, 5},
    {"elbows", 2, 3, 12, 3, 3},
    {"double elbows", 2, 3, 3, 3, 12},
    {"turning only", 2, 0, 9, 0, 9},
    {"straights and crossings", 3, 7, 4, 7, 2},
    {"sparse", 6, 3, 5, 3, 5},
};


TEST(RouteSearch, AgreesWithTheEnumerationOnRandomBoards)
{
    struct Sheet {
        int32_t rows, columns, boards;
    };
    const std::vector<Sheet> sheets = {
        {SearchBoard::kSheet6Rows, SearchBoard::kSheet6Columns, 2400},
        {SearchBoard::kSheet4Rows, SearchBoard::kSheet4Columns, 2400},
    };
    std::mt19937 random(20240611);
    // One search object for every board: what one board leaves behind must
    // not leak into the next.
    RouteSearch search;
    int compared = 0;
    int withRoute = 0;
    int crossingTwice = 0;
    for (const Sheet& sheet : sheets) {
        for (int i = 0; i < sheet.boards; ++i) {
            const Mixture& mixture = kMixtures[static_cast<size_t>(i) % kMixtures.size()];
            const SearchBoard board = RandomBoard(random, sheet.rows, sheet.columns, mixture);
            const RouteEnumeration reference(board, kHandMadeBoardCap);
            if (reference.IsCapped())
                continue;
            const TargetRoute expected = reference.ChosenRoute();
            ++compared;
            if (expected.m_found) {
                ++withRoute;
                for (size_t a = 0; a < expected.m_route.size(); ++a) {
                    for (size_t b = a + 1; b < expected.m_route.size(); ++b)
                        crossingTwice += expected.m_route[a] == expected.m_route[b];
                }
            }
            SCOPED_TRACE(std::string(mixture.name) + " board " + std::to_string(i));
            ExpectSameAsEnumeration(search, board, expected);
        }
    }
    // Guards against a generator that drifts into boards with nothing to compare.
    EXPECT_GT(compared, 4500);
    EXPECT_GT(withRoute, 1500);
    EXPECT_GT(crossingTwice, 30);
}

TEST(RouteSearch, AgreesWithTheEnumerationOnRandomAndClimbedBoards)
{
    // Random boards, then climbs from the hardest of them towards the
    // search's hardest, where its cuts do the most: a copy of one climber,
    // changed in a cell to three, takes the place of the climber the search
    // enters the fewest pieces on when it enters more. Every board on the way
    // is checked; those the enumeration cannot finish under its cap are left
    // behind. The boards are the same on every run unless gtest is given a
    // seed: --gtest_random_seed=N --gtest_shuffle --gtest_repeat=M checks M
    // other sets of boards, one per seed from N on.
    struct Sheet {
        int32_t rows, columns, boards, steps;
    };
    const std::vector<Sheet> sheets = {
        {SearchBoard::kSheet6Rows, SearchBoard::kSheet6Columns, 5000, 12000},
        {SearchBoard::kSheet4Rows, SearchBoard::kSheet4Columns, 5000, 6000},
    };
    struct Climber {
        SearchBoard board;
        const Mixture* mixture = nullptr;
        int64_t nodes = 0;
    };
    constexpr size_t kClimbers = 12;
    const int seed = GTEST_FLAG_GET(random_seed) == 0 ? 0 : ::testing::UnitTest::GetInstance()->random_seed();
    std::mt19937 random(20261223u + static_cast<uint32_t>(seed));
    RouteSearch search;
    int compared = 0;
    int withRoute = 0;
    // Climbers replaced by a harder board.
    int climbed = 0;
    // Compares one board and tells the pieces the search entered on it, or -1 when the enumeration gave up.
    const auto check = [&](const SearchBoard& pBoard, const std::string& pWhere) -> int64_t {
        const RouteEnumeration reference(pBoard, kHandMadeBoardCap);
        if (reference.IsCapped())
            return -1;
        const TargetRoute expected = reference.ChosenRoute();
        ++compared;
        withRoute += expected.m_found ? 1 : 0;
        SCOPED_TRACE(pWhere);
        ExpectSameAsEnumeration(search, pBoard, expected);
        return search.LastNodeCount();
    };
    const auto easier = [](const Climber& a, const Climber& b) { return a.nodes < b.nodes; };
    for (const Sheet& sheet : sheets) {
        const std::string size = std::to_string(sheet.rows) + " x " + std::to_string(sheet.columns);
        std::vector<Climber> climbers;
        for (int i = 0; i < sheet.boards; ++i) {
            const Mixture& mixture = kMixtures[static_cast<size_t>(i) % kMixtures.size()];
            Climber board{RandomBoard(random, sheet.rows, sheet.columns, mixture), &mixture, 0};
            board.nodes = check(board.board, size + " random board " + std::to_string(i));
            if (climbers.size() < kClimbers)
                climbers.push_back(board);
            else if (const auto easiest = std::min_element(climbers.begin(), climbers.end(), easier); board.nodes > easiest->nodes)
                *easiest = board;
        }
        for (int step = 0; step < sheet.steps; ++step) {
            const Climber& from = climbers[static_cast<size_t>(Below(random, static_cast<int32_t>(climbers.size())))];
            Climber next{MutatedBoard(random, from.board, *from.mixture), from.mixture, 0};
            for (int more = Below(random, 3); more > 0; --more)
                next.board = MutatedBoard(random, next.board, *next.mixture);
            next.nodes = check(next.board, size + " climb step " + std::to_string(step));
            if (const auto easiest = std::min_element(climbers.begin(), climbers.end(), easier); next.nodes > easiest->nodes) {
                *easiest = next;
                ++climbed;
            }
        }
    }
    // Guards against boards that drift into having nothing to compare, and climbs that get nowhere.
    EXPECT_GT(compared, 25000);
    EXPECT_GT(withRoute, 12000);
    EXPECT_GT(climbed, 10);
}

TEST(RouteSearch, AgreesWithTheEnumerationOnTrickyBoards)
{
    struct Case {
        const char* what;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {"straight chain", "S> I1 E"},
        {"sink next to the source", "S> E"},
        {"second way into the sink", ".  E  .\nS> L0 .\n.  I0 ."},
        {"crossing passed twice", ".  L0 L0\nE  X0 L0\n.  S^ ."},
        {"double elbow passed twice in one state", ".  L0 L0 .\nS> Z0 X0 E\n.  L0 L0 ."},
        {"only a route with mixed double-elbow states", "L0 I0 Z0 .\nZ0 Z0 L0 I0\nS> Z0 X0 E"},
        {"path 1 against a later path of as many moves", "L0 I0 E  L0\nZ0 Z0 X0 L0\nI0 S^ L0 L0"},
        {"a later path two moves shorter than path 1", "L0 I0 E  .\nZ0 Z0 L0 .\nI0 S^ L0 L0"},
        {"source opening off the board", "S^ I0 E"},
        {"source state outside the table", "S7 I0 E"},
        {"water never flows back into the source", "L0 L0 .\nL0 S^ E"},
        {"no sink", "S> I0 I0"},
        {"no source", "I0 I0 E"},
        {"two sources and two sinks", "S> I0 E\nS> I0 E"},
        {"sink entered from above", "Sv\nI0\nE3"},
        {"sink entered from the right", "E1 I0 S<"},
        {"sink entered from below", "E2\nI1\nS^"},
        {"loop through a crossing needed", ".  L0 L0\nS> X0 L0\n.  E  ."},
        {"the same loop through a straight is closed", ".  L0 L0\nS> I0 L0\n.  E  ."},
        // The distance to the sink would pass (1,4) twice, across and down; the
        // only real way in is through (0,2) in both states. No route.
        {"relaxed distance reachable, no route", R"(
            S3 I2 Z1 X2 L1 Z3
            L3 L0 X0 L0 I2 L1
            Z1 Z1 Z0 L3 Z2 L2
            Z2 Z1 Z3 Z1 .  X0
            Z3 Z1 Z2 Z2 Z3 I0
            Z3 Z1 Z1 Z0 Z1 I0
            Z2 Z2 Z3 Z0 Z2 X1
            Z3 Z2 Z3 L0 .  E0)"},
        // Found by searching for boards that cost an earlier form of this
        // search the most, which deepened on the budget before its one pass
        // in the enumeration's order; the choice is a 32-move route.
        {"hard for deepening on the budget", R"(
            S3 I0 Z1 L3 Z2 L0
            L0 Z3 Z0 X0 Z1 Z0
            Z1 X0 Z3 Z0 I0 I0
            X3 I1 Z3 Z2 I2 I2
            I3 Z2 Z1 I3 Z3 Z3
            Z0 Z2 X3 Z3 I3 L0
            Z3 Z2 Z1 Z0 L2 Z2
            L3 Z3 Z3 Z2 .  E0)"},
        {"hard for a pass in the enumeration's order", R"(
            S3 Z2 Z1 X3 I0 L1
            L2 Z1 Z2 Z1 Z0 Z2
            Z0 Z0 Z2 Z3 Z1 Z2
            I0 X0 X2 X1 I2 I3
            Z2 Z1 Z1 L1 I0 Z3
            Z2 Z3 X1 Z2 Z1 L0
            Z1 X3 Z0 Z0 Z0 X2
            I1 Z2 Z0 Z1 L0 E0)"},
        {"all elbows, corner to corner", R"(
            S> L L L L L
            L  L L L L L
            L  L L L L L
            L  L L L L L
            L  L L L L L
            L  L L L L L
            L  L L L L L
            L  L L L L E)"},
        {"crossings and double elbows", R"(
            S> Z X Z X Z
            X  Z X Z X Z
            Z  X Z X Z X
            X  Z X Z X Z
            Z  X Z X Z X
            X  Z X Z X Z
            Z  X Z X Z X
            X  Z X Z X E)"},
        // Found by bench/RouteSearchHillClimb: the slowest boards for the search.
        {"hill-climbed: no route, one if the straight at (1,3) could be passed twice", R"(
            L3 L3 Z1 Z0 Z1 Z1
            Z3 X0 X2 I1 Z3 Z2
            L0 X3 Z2 Z3 Z1 I3
            Z0 Z1 X1 Z2 Z1 Z2
            L0 Z1 X0 Z1 Z0 L2
            Z3 Z1 X1 Z3 Z0 Z0
            L1 Z0 X3 Z0 Z1 L0
            X1 E0 L2 Z0 Z2 S1)"},
        {"hill-climbed: no route, one if the straight at (1,3) or the one at (2,2) could be passed twice", R"(
            I3 I2 I1 E0 X1 X1
            Z0 I0 Z3 I1 L2 L0
            Z1 I0 I2 Z2 L2 X0
            S2 Z3 Z1 X2 I3 L1
            Z1 Z3 Z1 Z1 Z2 Z0
            L3 X2 Z2 Z2 Z0 Z0
            L1 Z2 X3 Z0 Z2 Z0
            Z0 L1 X3 Z1 Z2 L3)"},
        {"hill-climbed: the slowest found with a route", R"(
            Z1 X0 L1 Z1 Z0 E0
            L3 L3 Z3 I3 L3 I1
            Z3 I0 Z0 X2 Z1 L0
            I3 Z1 L2 L1 I1 L2
            Z3 L3 X1 Z3 I1 Z2
            L0 I0 Z2 Z3 Z3 Z0
            L1 Z3 Z0 Z1 Z0 L3
            Z2 Z2 L3 S0 Z0 Z2)"},
        {"hill-climbed: another slow one with a route", R"(
            Z3 Z3 X3 I3 Z1 L0
            Z3 I3 E0 L1 Z0 Z2
            Z3 Z0 I2 I3 Z1 Z2
            I1 X1 Z1 X3 I2 Z2
            Z0 Z0 Z2 Z3 Z2 L0
            L2 X1 X2 Z2 Z0 Z0
            Z3 X0 X1 Z2 Z1 Z1
            Z3 Z0 Z1 L0 Z1 S0)"},
        {"hill-climbed: no route, the sink reached only up one of two straights", R"(
            I2 X2 E0 Z0 Z0 Z0
            X2 Z1 I3 I2 X1 Z3
            Z0 X1 X1 Z0 Z1 Z0
            X1 I3 Z3 Z0 Z2 Z1
            Z1 X0 Z1 Z0 Z1 S1
            Z3 Z1 I0 Z0 Z0 Z0
            Z3 X2 Z3 I3 Z0 Z0
            L0 L1 Z1 Z2 Z3 Z1)"},
        {"hill-climbed: no route, another like it", R"(
            X1 X1 E0 Z3 X1 L0
            L2 Z2 I1 I2 Z0 Z0
            Z1 I2 X0 Z0 Z0 Z2
            X3 X3 L2 Z2 Z2 Z1
            Z2 I1 Z0 Z1 Z1 S1
            Z0 Z1 I2 Z1 Z1 Z2
            X2 L0 Z3 I2 Z3 L0
            Z3 L3 L2 L3 Z2 L3)"},
        // The pass from the sink stops where it meets the route; a state it
        // has not reached is one move further than the last it looked past.
        {"a route exactly as long as the budget, past states the pass did not reach", R"(
            E0 I2 Z2 X1 Z2
            L3 Z3 I1 Z0 Z3
            I2 Z3 L1 L1 S1)"},
        // Hill-climbed boards where a dead end remembered with too little of
        // what made it dead is met again where it is not.
        {"hill-climbed: a dead end made by the state a double elbow was crossed in", R"(
            X2 L3 L1 L3 Z1 S2
            L3 Z0 Z0 Z1 Z0 L2
            Z1 I3 Z2 I1 X3 I3
            I2 E0 X2 Z1 X1 Z0
            Z0 I0 L2 X0 I3 Z1
            I1 X2 L0 X1 Z0 L1
            L2 X0 X2 X1 L0 I1
            L3 X1 X0 L0 L1 L3)"},
        {"hill-climbed: a dead end that held only under the budget it was met with", R"(
            Z3 Z2 I0 Z1 X3 Z1
            X1 Z1 X0 X3 L2 Z2
            I3 L1 S2 L1 Z1 Z3
            I2 L1 Z0 X0 Z1 Z0
            L3 Z0 Z2 X1 Z3 L2
            Z1 I3 I2 L3 I1 L1
            X0 E0 X2 I1 Z3 L1
            Z1 X3 X0 Z3 Z1 Z0)"},
        {"hill-climbed: a dead end made by pieces a way round ran into", R"(
            L2 Z3 Z1 Z1 L3 Z1
            Z2 Z2 Z2 Z2 Z0 Z2
            S3 Z3 Z2 Z1 Z3 Z2
            Z3 L0 Z3 Z3 X2 .
            I3 E0 I2 L3 L1 Z1
            L1 I0 X2 I0 I1 Z3
            Z3 I0 Z3 I2 I1 L0
            L2 Z0 L1 Z2 L1 Z3)"},
        {"4-wide sheet of double elbows", R"(
            S> Z Z Z
            Z  Z Z Z
            Z  Z Z Z
            Z  Z Z Z
            Z  Z . Z
            Z  Z Z E)"},
    };
    RouteSearch search;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SearchBoard board = BoardFromPicture(c.picture);
        const RouteEnumeration reference(board, EnumerationCap{2'000'000, 0});
        ASSERT_FALSE(reference.IsCapped());
        ExpectSameAsEnumeration(search, board, reference.ChosenRoute());
    }
}

TEST(RouteSearch, FindsTheShortestRouteWhereTheEnumerationCannotFinish)
{
    // Millions of paths; the enumeration gives up, the choice is still the
    // first of the fewest moves: along the top row and down the right side.
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t column = 0; column < board.Columns(); ++column)
            board.Set({row, column}, SearchCell{PumpType::DoubleCurve, 1});
    }
    board.Set({0, 0}, SearchCell{PumpType::StartPump, 3});
    board.Set({7, 5}, SearchCell{PumpType::EndPump, 0});
    ASSERT_TRUE(RouteEnumeration(board, kHandMadeBoardCap).IsCapped());

    const TargetRoute route = RouteSearch().Run(board);
    ASSERT_TRUE(route.m_found);
    // Double elbows only turn, so moves alternate across and down; 12 moves
    // would be 6 across for 5 columns, so 14 is the least: 13 pieces between.
    EXPECT_EQ(route.m_winPumpsCount, 13);
    EXPECT_EQ(route.m_route.front(), (BoardCell{0, 0}));
    EXPECT_EQ(route.m_route.back(), (BoardCell{7, 5}));
    for (size_t i = 1; i < route.m_route.size(); ++i) {
        const BoardCell a = route.m_route[i - 1];
        const BoardCell b = route.m_route[i];
        EXPECT_EQ(std::abs(a.row - b.row) + std::abs(a.column - b.column), 1);
        if (i >= 2) {
            const BoardCell before = route.m_route[i - 2];
            EXPECT_NE(before.row == a.row, a.row == b.row) << "entry " << i << " runs straight";
        }
    }
    // Every piece but the ends needs one tap from state 1 to its state 0, or none to 1.
    int32_t taps = 0;
    for (size_t i = 1; i + 1 < route.m_route.size(); ++i)
        taps += *route.m_winRotateStates[i] == 0 ? 1 : 0;
    EXPECT_EQ(route.m_standareClicks, taps);
}

TEST(RouteSearch, ResultCopiesOntoPieces)
{
    // What the game writes back: isChose per cell, the last winning state per cell, S and N.
    const SearchBoard board = BoardFromPicture(R"(
        .  L0 L0
        E  X1 L2
        .  S^ I0
    )");
    const TargetRoute route = RouteSearch().Run(board);
    ASSERT_TRUE(route.m_found);
    EXPECT_EQ(route.m_rows, 3);
    EXPECT_EQ(route.m_columns, 3);
    EXPECT_EQ(route.m_isChose.size(), 9u);
    EXPECT_TRUE(route.IsChose({1, 1}));
    EXPECT_FALSE(route.IsChose({2, 2}));
    EXPECT_FALSE(route.IsChose({0, 0}));
    EXPECT_EQ(route.CellWinRotateState({1, 1}), 0);
    EXPECT_EQ(route.CellWinRotateState({2, 2}), std::nullopt);
    EXPECT_EQ(route.CellWinRotateState({2, 1}), std::nullopt);
    // Crossing in state 1: 0 taps up, 1 across; elbows 1 + 2 + (2 -> 3) 1.
    EXPECT_EQ(route.m_standareClicks, 5);
    EXPECT_EQ(route.m_winPumpsCount, 5);
}

} // namespace
} // namespace Rillway
