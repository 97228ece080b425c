// Switching the target route to the next route that reached the sink, and the
// winning state of one route piece.
#include "BoardGame.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

class OtherRoutesTest : public BoardGame {};

// Elbows everywhere: many routes from the corner source to the far corner sink.
constexpr std::string_view kManyRoutes = R"(
S> L0 L1 L2
L3 L0 L1 L2
L3 L0 L1 L2
L3 L0 L1 E)";

TEST_F(OtherRoutesTest, EveryRouteThatReachedTheSinkComesInTurnThenTheFirstAgain)
{
    StartGame(FixedLevels({kManyRoutes}));
    PlayLevel(1);
    WaitForSearch();
    RouteEnumeration all(::Rillway::Test::BoardFromPicture(kManyRoutes, 8, 6));
    auto paths = all.EndPumpPaths();
    ASSERT_GE(paths.size(), 2u);

    for (std::size_t i = 0; i <= paths.size(); ++i) {
        Board().GetNextEndWinPath();
        ::Rillway::TargetRoute expected = all.FindPathPipes(paths[i % paths.size()]);
        Cells cells;
        for (BoardCell c : expected.m_route)
            cells.emplace_back(c.row, c.column);
        ASSERT_EQ(TargetRoute(), cells) << "route " << i;
        EXPECT_EQ(Board().m_winPumpsCount, expected.m_winPumpsCount);
        EXPECT_EQ(Board().m_totalClicks, 0);
    }
}

TEST_F(OtherRoutesTest, StandardTapsCountFromThePiecesAsTheyStandNow)
{
    StartGame(FixedLevels({kManyRoutes}));
    PlayLevel(1);
    WaitForSearch();
    Board().GetNextEndWinPath();
    int before = Board().m_standareClicks;
    Pump* first = Store().GetTargetPumpData()->at(1);
    // Turning a route piece into place takes its share out of the standard.
    int share = GetStandareClicksShare(first->m_type, first->m_currRotateState, first->m_winRotateState);
    ASSERT_GT(share, 0);
    first->m_currRotateState = first->m_winRotateState;
    std::size_t count = RouteEnumeration(::Rillway::Test::BoardFromPicture(kManyRoutes, 8, 6)).EndPumpPaths().size();
    for (std::size_t i = 0; i < count; ++i)
        Board().GetNextEndWinPath();
    EXPECT_EQ(Board().m_standareClicks, before - share);
}

TEST_F(OtherRoutesTest, PathologicalBoardStopsAtTheCapAndStillGivesARoute)
{
    // Double elbows everywhere open more routes than any frame could list.
    std::string picture = "S> Z0 Z0 Z0 Z0 Z0\n";
    for (int row = 1; row < 7; ++row)
        picture += "Z0 Z0 Z0 Z0 Z0 Z0\n";
    picture += "Z0 Z0 Z0 Z0 Z0 E";
    StartGame(FixedLevels({picture}));
    PlayLevel(1);
    WaitForSearch();
    // The enumeration behind it stops at its cap instead of freezing the game.
    Board().GetNextEndWinPath();
    ASSERT_FALSE(TargetRoute().empty());
    EXPECT_EQ(TargetRoute().front(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(TargetRoute().back(), (std::pair<int, int>{7, 5}));
}

TEST_F(OtherRoutesTest, WinningStateOfAPieceJoinsItsNeighbours)
{
    StartGame(FixedLevels({R"(
S> L0 .
.  I0 .
.  E  .)"}));
    PlayLevel(1);
    Pump* elbow = At(0, 1);
    Pump* straight = At(1, 1);
    elbow->m_winRotateState = 3;
    Board().CompareWinPipe(At(0, 0), elbow, straight);
    EXPECT_EQ(elbow->m_winRotateState, 2) << "from the left, on down";
    Board().CompareWinPipe(elbow, straight, At(2, 1));
    EXPECT_EQ(straight->m_winRotateState, 1) << "from above: the vertical state";
    // ComparePipe answers whether it had to turn, and writes the current state only.
    EXPECT_TRUE(Board().ComparePipe(At(0, 0), elbow, straight));
    EXPECT_EQ(elbow->m_currRotateState, 2);
    EXPECT_FALSE(Board().ComparePipe(At(0, 0), elbow, straight));
    EXPECT_FALSE(Board().ComparePipe(nullptr, At(0, 0), elbow)) << "the source is never changed";
}

} // namespace
} // namespace Rillway::Testing
