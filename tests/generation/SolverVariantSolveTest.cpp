// rillway-gen solve --variant solver: the solver's own route and class, where they part from the game's.
#include "app/gen/SolveCommand.h"

#include "board/TestPictures.h"
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace Rillway {
namespace {

// A picture as level text, the rest of the 8 x 6 sheet empty (-1).
std::string LevelText(std::string_view pPicture)
{
    const SearchBoard board = Test::BoardFromPicture(pPicture, SearchBoard::kSheet6Rows, SearchBoard::kSheet6Columns);
    std::string text;
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t column = 0; column < board.Columns(); ++column) {
            const std::optional<SearchCell> cell = board.At({row, column});
            text += cell ? std::to_string(static_cast<int>(cell->m_type)) + ",0," + std::to_string(cell->m_currRotateState + 1) + ",0;"
                         : "-1,0,0,0;";
        }
    }
    return text + "|";
}

TEST(SolverVariantSolveTest, EachVariantAnswersWithItsOwnRoute)
{
    // Only the solver crosses (1,1) and (1,2) once in each state; the game finds nothing.
    const std::string level = LevelText(R"(
        E  Z  Z  L
        I  Z  Z  I
        Z  Z  Z  Z
        L  S< Z  Z)");
    const SolveOutcome solver = RunSolve("solver", level, "level");
    ASSERT_EQ(solver.m_status, 0) << solver.m_err;
    const Json answer = Json::parse(solver.m_out);
    EXPECT_EQ(answer["solved"], true);
    EXPECT_EQ(answer["route"].dump(), "[[3,1],[3,0],[2,0],[2,1],[1,1],[1,2],[0,2],[0,3],[1,3],[2,3],[2,2],[1,2],[1,1],[0,1],[0,0]]");
    // (1,2) is turned one way for its first crossing and the other for its second.
    EXPECT_NE(answer["winRotateStates"][5], answer["winRotateStates"][11]);
    EXPECT_EQ(answer["routePieces"], 13);
    EXPECT_EQ(answer["difficultyClass"], 2);
    const SolveOutcome game = RunSolve("game", level, "level");
    ASSERT_EQ(game.m_status, 0) << game.m_err;
    EXPECT_EQ(Json::parse(game.m_out)["solved"], false);
    EXPECT_EQ(Json::parse(game.m_out)["difficultyClass"], -1);
}

TEST(SolverVariantSolveTest, TheClassComesFromTheSolversRoute)
{
    // The same length for both variants here: 18 route entries, 16 pieces, class 3.
    const std::string level = LevelText(R"(
        L  Z  Z  Z  Sv
        I  Z  L  L  Z
        Z  Z  Z  Z  .
        Z  L  Z  L  E)");
    const Json solver = Json::parse(RunSolve("solver", level, "level").m_out);
    const Json game = Json::parse(RunSolve("game", level, "level").m_out);
    EXPECT_NE(solver["route"], game["route"]);
    EXPECT_EQ(solver["routePieces"], 16);
    EXPECT_EQ(solver["difficultyClass"], 3);
    EXPECT_EQ(game["difficultyClass"], DifficultyClassOf(game["routePieces"].get<int32_t>()));
}

} // namespace
} // namespace Rillway
