// The shipped catalogues: every level loads cleanly, has a route, is not won before a tap, and level 1 teaches one tap.
#include "board/LevelCatalogue.h"
#include "board/RouteSearch.h"
#include "board/TapRule.h"
#include "board/WaterWalk.h"
#include "platform/Resources.h"

#include "board/TestPictures.h"

#include <gtest/gtest.h>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::PictureOf;

// Loads the fixed and daily catalogues through the loaders, turns each level into a search board
// and puts it through the route search and the water walk. ShippedBoards flattens both catalogues
// into one list, and each entry carries its place so that a failure names the level. The tests
// share no state: each loads the data again. A board is turned in place only after the checks that
// need it as loaded.
struct ShippedLevel {
    std::string place;
    SearchBoard board;
};

std::vector<ShippedLevel> ShippedBoards()
{
    std::vector<ShippedLevel> levels;
    const LevelData fixed = LoadLevelData(Resources::PathOf("Data/LevelData"));
    // Places count from 1, so index 0 reads "fixed level 1".
    for (size_t i = 0; i < fixed.levelDataInfo.size(); ++i)
        levels.push_back({"fixed level " + std::to_string(i + 1), SearchBoardFromLevel(fixed.levelDataInfo[i])});
    const LevelDailyData daily = LoadLevelDailyData(Resources::PathOf("Data/LevelDailyData"));
    for (size_t c = 0; c < daily.challengeLevel.size(); ++c) {
        const auto& days = daily.challengeLevel[c].levelDataInfo;
        // Challenge index 0 and day index 2 give "challenge 1 day 3".
        for (size_t d = 0; d < days.size(); ++d)
            levels.push_back({"challenge " + std::to_string(c + 1) + " day " + std::to_string(d + 1),
                              SearchBoardFromLevel(days[d], false)});
    }
    return levels;
}

TEST(StarterCatalogueTest, CataloguesHoldWhatTheGameAsksFor)
{
    const LevelData fixed = LoadLevelData(Resources::PathOf("Data/LevelData"));
    const LevelDailyData daily = LoadLevelDailyData(Resources::PathOf("Data/LevelDailyData"));
    for (const LevelProblem& problem : ValidateLevelData(fixed))
        ADD_FAILURE() << "LevelData.json: " << problem.Text();
    for (const LevelProblem& problem : ValidateLevelDailyData(daily))
        ADD_FAILURE() << "LevelDailyData.json: " << problem.Text();
    // A chapter is sixteen levels; the daily screen offers five a day.
    EXPECT_GE(fixed.levelDataInfo.size(), 16u);
    ASSERT_EQ(daily.challengeLevel.size(), 5u);
    for (const ChallengeLevel& challenge : daily.challengeLevel)
        EXPECT_GE(challenge.levelDataInfo.size(), 3u) << challenge.challengeID;
}

TEST(StarterCatalogueTest, EveryLevelHasARouteAndWaitsForTheFirstTap)
{
    RouteSearch search;
    // The loop takes each entry by reference because the board is turned in place further down.
    for (ShippedLevel& level : ShippedBoards()) {
        const TargetRoute route = search.Run(level.board);
        // Everything below reads the route, so a level without one ends the test here. The other
        // checks let the loop go on to the next level.
        ASSERT_TRUE(route.m_found) << level.place << "\n" << PictureOf(level.board);
        // This has to come before the turning below, which would make the walk reach the sink on
        // its own.
        EXPECT_FALSE(WaterWalk(level.board).m_reachedSink) << level.place << " is solved at load";
        EXPECT_GT(route.m_standareClicks, 0) << level.place;

        // Turning the route into its winning states, as the hints do, lets the water through.
        for (const BoardCell& cell : route.m_route) {
            // A cell without a winning state gives an empty optional and keeps the state it was
            // loaded with.
            const std::optional<int32_t> state = route.CellWinRotateState(cell);
            if (state)
                level.board.Set(cell, SearchCell{level.board.At(cell)->m_type, *state});
        }
        EXPECT_TRUE(WaterWalk(level.board).IsWin()) << level.place << "\n" << PictureOf(level.board);
    }
}

// The tutorial points at the first piece after the source; one tap there wins.
TEST(StarterCatalogueTest, FirstLevelIsWonByOneTapOnTheSecondRoutePiece)
{
    // at() throws on an empty catalogue, so the test fails instead of reading past the end.
    SearchBoard board = SearchBoardFromLevel(LoadLevelData(Resources::PathOf("Data/LevelData")).levelDataInfo.at(0));
    const TargetRoute route = RouteSearch().Run(board);
    // At least source, one piece and sink, so that entry 1 exists and is not the last entry.
    ASSERT_GT(route.m_route.size(), 2u);
    // Entries 0 and 1 and the last one are left out. On a route of five entries this checks 2 and
    // 3, which must already stand in their winning states.
    for (size_t i = 2; i + 1 < route.m_route.size(); ++i)
        EXPECT_EQ(board.At(route.m_route[i])->m_currRotateState, route.m_winRotateStates[i]) << "route entry " << i;
    const BoardCell second = route.m_route[1];
    const SearchCell piece = *board.At(second);
    EXPECT_NE(piece.m_currRotateState, route.m_winRotateStates[1]);
    // One application of the tap rule: a straight in state 1, for example, goes to 0.
    board.Set(second, SearchCell{piece.m_type, TappedRotateState(piece.m_type, piece.m_currRotateState)});
    EXPECT_TRUE(WaterWalk(board).IsWin()) << PictureOf(board);
    EXPECT_EQ(route.m_standareClicks, 1);
}

} // namespace
} // namespace Rillway
