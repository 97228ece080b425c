// The board store: which cells each sheet has, and that the two sheets' grids stay apart.
#include "board/PumpKinds.h"
#include "board/RLProxy.h"
#include "platform/GameObject.h"

#include <gtest/gtest.h>

namespace Rillway {
namespace {

// The fixture owns both pieces and the store is handed their addresses. Members are destroyed in
// reverse order, so the pieces are gone before the store is, and its destructor must not touch
// them.
class RLProxyTest : public testing::Test {
protected:
    RLProxy store;
    SingleLinePump a, b;
};

// A cell, which may lie off the grid or be negative, and whether the sheet chosen by the flag has
// it.
struct CellCase {
    bool sheet4X6;
    int row, column;
    bool onSheet;
};

class RLProxyCellTest : public RLProxyTest, public testing::WithParamInterface<CellCase> {};

TEST_P(RLProxyCellTest, ReadsAndWritesOnlyCellsOfTheCurrentSheet)
{
    const CellCase& c = GetParam();
    store.m_isSheet4X6 = c.sheet4X6;
    store.AddPumpData(&a, c.row, c.column);
    EXPECT_EQ(store.CheckIfPumpDataExist(c.row, c.column), c.onSheet ? &a : nullptr);
    // Writes off the sheet land nowhere, not in some other cell.
    int stored = 0;
    // Scans one cell beyond the larger grid on every side. A store that worked out a flat index
    // without a column check would put (0, 6) of the six-wide sheet into (1, 0), and this count
    // would show it.
    for (int row = -1; row <= 8; ++row)
        for (int column = -1; column <= 6; ++column)
            stored += store.CheckIfPumpDataExist(row, column) != nullptr;
    EXPECT_EQ(stored, c.onSheet ? 1 : 0);
}

// The last cells are (7, 5) on the large sheet and (5, 3) on the small one. (0, 4), (6, 0) and (7,
// 5) exist on the large sheet but must be refused on the small one.
INSTANTIATE_TEST_SUITE_P(Sheets, RLProxyCellTest,
                         testing::Values(CellCase{false, 0, 0, true}, CellCase{false, 7, 5, true},
                                         CellCase{false, 8, 0, false}, CellCase{false, 0, 6, false},
                                         CellCase{false, -1, 0, false}, CellCase{false, 0, -1, false},
                                         CellCase{true, 5, 3, true}, CellCase{true, 0, 4, false},
                                         CellCase{true, 6, 0, false}, CellCase{true, 7, 5, false},
                                         CellCase{true, -1, 0, false}, CellCase{true, 0, -1, false}));

// Both pieces are stored while the large sheet is current, in cells that the small sheet's 6 rows
// of 4 do not have.
TEST_F(RLProxyTest, FourWideSheetDoesNotSeeTheSixWideGrid)
{
    store.AddPumpData(&a, 0, 4);
    store.AddPumpData(&b, 6, 0);
    store.m_isSheet4X6 = true;
    EXPECT_EQ(store.CheckIfPumpDataExist(0, 4), nullptr);
    EXPECT_EQ(store.CheckIfPumpDataExist(6, 0), nullptr);
    EXPECT_EQ(store.GetPumpData().size(), 6u);
    EXPECT_EQ(store.GetPumpData().front().size(), 4u);
}

TEST_F(RLProxyTest, TheFlagSwitchesGridsWithoutCopying)
{
    store.AddPumpData(&a, 1, 1);
    store.m_isSheet4X6 = true;
    EXPECT_EQ(store.CheckIfPumpDataExist(1, 1), nullptr);
    // The same cell now holds a different piece on each sheet, so switching back and forth shows
    // that neither write reached the other grid.
    store.AddPumpData(&b, 1, 1);
    store.m_isSheet4X6 = false;
    EXPECT_EQ(store.CheckIfPumpDataExist(1, 1), &a);
    store.m_isSheet4X6 = true;
    EXPECT_EQ(store.CheckIfPumpDataExist(1, 1), &b);
}

// Each sheet has a piece in its own last cell, so a clear that stops short or reaches the other
// grid is noticed.
TEST_F(RLProxyTest, ClearEmptiesOnlyTheCurrentSheet)
{
    store.AddPumpData(&a, 7, 5);
    store.m_isSheet4X6 = true;
    store.AddPumpData(&b, 5, 3);
    store.ClearPumpData();
    for (const auto& cells : store.GetPumpData())
        for (Pump* piece : cells)
            EXPECT_EQ(piece, nullptr);
    store.m_isSheet4X6 = false;
    EXPECT_EQ(store.CheckIfPumpDataExist(7, 5), &a);
}

TEST_F(RLProxyTest, TargetRouteIsSharedNotCopied)
{
    auto route = std::make_shared<RLProxy::Route>();
    store.SetTargetWinPumpData(route);
    // Added after the route was handed over: a store that had copied the list would still report
    // size 0.
    route->push_back(&a);
    EXPECT_EQ(store.GetTargetPumpData()->size(), 1u);
}

// The small sheet is current, yet (7, 5) must be accepted, so the solver's cells are checked
// against 8 rows of 6 whatever the flag says.
TEST_F(RLProxyTest, SolverBoardIsAlwaysSixWide)
{
    store.m_isSheet4X6 = true;
    store.AddAutoPumpData(&a, 7, 5);
    store.AddAutoPumpData(&b, 8, 0);
    store.AddAutoPumpData(&b, 0, 6);
    EXPECT_EQ(store.CheckIfAutoPumpDataExist(7, 5), &a);
    EXPECT_EQ(store.CheckIfAutoPumpDataExist(8, 0), nullptr);
    EXPECT_EQ(store.CheckIfAutoPumpDataExist(0, 6), nullptr);
    EXPECT_EQ(store.CheckIfAutoPumpDataExist(-1, 0), nullptr);
    EXPECT_EQ(store.CheckIfPumpDataExist(5, 3), nullptr) << "the solver's board is not the game's";
    store.ClearAutoPumpData();
    EXPECT_EQ(store.CheckIfAutoPumpDataExist(7, 5), nullptr);
}

} // namespace
} // namespace Rillway
