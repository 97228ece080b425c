// The solver's fast search against the solver's full enumeration it must agree with.
#include "generation/SolverRouteSearch.h"

#include "GeneratedBoards.h"
#include "board/TestPictures.h"
#include "board/RandomBoards.h"
#include "board/RouteEnumeration.h"
#include "board/RouteEnumeration.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::PictureOf;
using Test::Mixture;
using Test::RandomBoard;
using Test::CrossesADoubleElbowInBothStates;
using Test::Describe;

// Far above what a generated board needs (the most seen in a million is about 60,000 steps).
constexpr EnumerationCap kGeneratedBoardCap{50'000, 300'000};

// Compares one board; answers whether the enumeration could finish it.
bool ExpectSameAsEnumeration(SolverRouteSearch& pSearch, const SearchBoard& pBoard, TargetRoute* pExpected = nullptr,
    int32_t* pPathCount = nullptr)
{
    const RouteEnumeration reference(pBoard, kGeneratedBoardCap, DoubleElbowRule::Solver);
    if (reference.IsCapped())
        return false;
    const TargetRoute expected = reference.ChosenRoute();
    const TargetRoute fast = pSearch.Run(pBoard);
    EXPECT_TRUE(fast == expected) << PictureOf(pBoard) << "enumeration: " << Describe(expected)
                                  << "\nsearch:      " << Describe(fast);
    if (const std::optional<int32_t> path = reference.GetEndPumpShortPath()) {
        EXPECT_EQ(pSearch.StartCompareIndex(), reference.FirstStepOn(*reference.StartPumpCell(), *path));
        EXPECT_EQ(pSearch.EndCompareIndex(), reference.FirstStepOn(*reference.EndPumpCell(), *path));
    }
    if (pExpected)
        *pExpected = expected;
    if (pPathCount)
        *pPathCount = reference.PathCount();
    return true;
}

TEST(SolverRouteSearch, AgreesWithTheEnumerationOnGeneratedBoards)
{
    Rillway::Test::GeneratedBoards generated;
    SolverRouteSearch search;
    int compared = 0;
    int withRoute = 0;
    for (uint64_t seed = 1; seed <= 3000; ++seed) {
        const SearchBoard board = generated.ForSeed(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        TargetRoute expected;
        if (!ExpectSameAsEnumeration(search, board, &expected))
            continue;
        ++compared;
        withRoute += expected.m_found;
    }
    EXPECT_EQ(compared, 3000);
    // About three in five candidates have a route.
    EXPECT_GT(withRoute, 1500);
}

TEST(SolverRouteSearch, AgreesWhereTheSolversRuleDecidesTheRoute)
{
    // The generated levels of the first million seeds on which the solver
    // chooses another route than the game, or finds one where the game finds none.
    const std::vector<uint64_t> seeds = {17509,  33363,  35140,  38178,  40055,  47058,  56401,  58563,  73822,  84585,
                                         84967,  84971,  95855,  147652, 159323, 160188, 164691, 166021, 168207, 189076,
                                         194144, 197563, 206645, 227691, 237685, 239093, 242421, 272064, 286037, 286236,
                                         304021, 306952, 319394, 325846, 344768, 361347, 377726, 382697, 388898, 389972};
    Rillway::Test::GeneratedBoards generated;
    SolverRouteSearch search;
    int bothStates = 0;
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const SearchBoard board = generated.ForSeed(seed);
        TargetRoute expected;
        ASSERT_TRUE(ExpectSameAsEnumeration(search, board, &expected));
        EXPECT_FALSE(expected == RouteEnumeration(board).ChosenRoute());
        bothStates += CrossesADoubleElbowInBothStates(board, expected);
    }
    // Mostly by a route that crosses a double elbow in both states; else by path numbers only.
    EXPECT_GT(bothStates, 30);
}

// Kinds drawn with weights; a mixture names how often each kind and a blank cell come up.


TEST(SolverRouteSearch, AgreesWithTheEnumerationOnBoardsFullOfTurns)
{
    // Where double elbows are crossed twice often enough for the solver's rule to matter.
    const std::vector<Mixture> mixtures = {
        {"even", 1, 5, 5, 5, 5},
        {"double elbows", 2, 3, 3, 3, 12},
        {"turning only", 2, 0, 9, 0, 9},
        {"sparse", 6, 3, 5, 3, 5},
    };
    struct Sheet {
        int32_t rows, columns, boards;
    };
    const std::vector<Sheet> sheets = {{8, 6, 400}, {6, 4, 800}, {4, 5, 800}};
    std::mt19937 random(20251223);
    SolverRouteSearch search;
    int compared = 0;
    int ruleMatters = 0;
    for (const Sheet& sheet : sheets) {
        for (int i = 0; i < sheet.boards; ++i) {
            const Mixture& mixture = mixtures[static_cast<size_t>(i) % mixtures.size()];
            const SearchBoard board = RandomBoard(random, sheet.rows, sheet.columns, mixture);
            SCOPED_TRACE(std::string(mixture.name) + " board " + std::to_string(i));
            int32_t paths = 0;
            if (!ExpectSameAsEnumeration(search, board, nullptr, &paths))
                continue;
            ++compared;
            // The solver's rule let a crossing take state 0 where the game's would not.
            const RouteEnumeration game(board, kGeneratedBoardCap);
            ruleMatters += !game.IsCapped() && game.PathCount() != paths;
        }
    }
    EXPECT_GT(compared, 1900);
    // Guards against boards that never put the solver's own rule to work.
    EXPECT_GT(ruleMatters, 50);
}

TEST(SolverRouteSearch, AgreesWithTheEnumerationOnTrickyBoards)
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
        {"path 1 against a later path of as many moves", "L0 I0 E  L0\nZ0 Z0 X0 L0\nI0 S^ L0 L0"},
        {"a later path two moves shorter than path 1", "L0 I0 E  .\nZ0 Z0 L0 .\nI0 S^ L0 L0"},
        {"source opening off the board", "S^ I0 E"},
        {"source state outside the table", "S7 I0 E"},
        {"no sink", "S> I0 I0"},
        {"no source", "I0 I0 E"},
        {"two sources and two sinks", "S> I0 E\nS> I0 E"},
        {"only the solver has a route", "E  Z  Z  L\nI  Z  Z  I\nZ  Z  Z  Z\nL  S< Z  Z"},
        {"the solver's route is not the game's", "L  Z  Z  Z  Sv\nI  Z  L  L  Z\nZ  Z  Z  Z  .\nZ  L  Z  L  E"},
        // A generated board whose chosen route crosses (1,2) and (2,2) in state
        // 1 and later in state 0. That takes an earlier branch to have entered
        // them again first, and that branch holds no shorter route: a search
        // that left it out unwalked would miss the route.
        {"a branch left out must not change a double elbow's state", R"(
            Z0 E  S3 L1 Z0 I1
            X2 Z1 Z1 Z0 L0 I1
            X1 L1 Z0 Z1 I1 Z0
            I1 Z1 Z0 I1 I1 L1
            Z1 L1 L1 Z0 I0 I1
            Z0 X3 I0 Z0 L0 L1
            L0 X1 L0 X1 L0 Z1
            I0 I0 Z1 I0 L0 X2)"},
    };
    SolverRouteSearch search;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ExpectSameAsEnumeration(search, BoardFromPicture(c.picture)));
    }
}

TEST(SolverRouteSearch, ComparesIndicesTellPathOneFromTheOthers)
{
    struct Case {
        const char* picture;
        int32_t start, end;
    };
    const std::vector<Case> cases = {
        // All first ways: the source is step 1 and every move adds one.
        {"S> I1 I0 E", 1, 4},
        // The elbow's second way opens path 2: the source is step 0, one number is skipped.
        {".  E  .\nS> L0 .\n.  I0 .", 0, 3},
        {"S> E", 1, 2},
        {"S^ I0 E", 0, 0},
    };
    SolverRouteSearch search;
    for (const Case& c : cases) {
        search.Run(BoardFromPicture(c.picture));
        EXPECT_EQ(search.StartCompareIndex(), c.start) << c.picture;
        EXPECT_EQ(search.EndCompareIndex(), c.end) << c.picture;
    }
}

} // namespace
} // namespace Rillway
