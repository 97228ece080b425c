// The grid layout: shown children in rows of equal cells, centred on the object.
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/GridLayout.h"
#include "platform/Scene.h"

#include "PrintValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

// Fills a list with cells, arranges them by calling GridLayout directly or by stepping the frame
// loop, and compares the cells' centres with positions worked out by hand. The fixture sets cells
// of 100 by 50, gaps of 10 and 20, and two cells to a row, which single tests override. The game
// is declared before the loop, which cannot be built without one.
class GridLayoutTest : public testing::Test {
protected:
    GridLayoutTest()
    {
        grid = list->AddComponent<GridLayout>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 20};
        grid->constraintCount = 2;
    }
    std::vector<GameObject*> AddCells(int count)
    {
        std::vector<GameObject*> cells;
        for (int i = 0; i < count; ++i)
            cells.push_back(list->CreateChild("Cell" + std::to_string(i)));
        return cells;
    }
    static Vec3 At(const GameObject* o) { return o->localPosition; }

    GameContext game;
    Scene scene;
    FrameLoop loop{scene};
    GameObject* list = scene.CreateRoot("List");
    GridLayout* grid;
};

TEST_F(GridLayoutTest, ShownChildrenFillRowsLeftToRightTopToBottom)
{
    auto cells = AddCells(6);
    cells[2]->SetActive(false);
    cells[2]->localPosition = {7, 7, 0};
    grid->Arrange();

    // Two columns of 100 with 10 between; three rows of 50 with 20 between.
    EXPECT_EQ(At(cells[0]), (Vec3{-55, 70, 0}));
    // A row is 2 * 100 + 10 = 210 wide, so its centres lie at -105 + 50 = -55 and at 55. Three
    // rows take 190, which puts the first at 95 - 25 = 70.
    EXPECT_EQ(At(cells[1]), (Vec3{55, 70, 0}));
    EXPECT_EQ(At(cells[3]), (Vec3{-55, 0, 0}));
    EXPECT_EQ(At(cells[4]), (Vec3{55, 0, 0}));
    EXPECT_EQ(At(cells[5]), (Vec3{-55, -70, 0})) << "a part row starts on the left";
    EXPECT_EQ(cells[0]->size, (Vec2{100, 50}));
    EXPECT_EQ(At(cells[2]), (Vec3{7, 7, 0})) << "a hidden child keeps its place and takes none";
}

TEST_F(GridLayoutTest, AGridShorterThanARowIsCentredOnItsChildren)
{
    grid->constraintCount = 4;
    auto cells = AddCells(2);
    grid->Arrange();
    // The width counts the two cells present, 210, and not the four a row could hold.
    EXPECT_EQ(At(cells[0]), (Vec3{-55, 0, 0}));
    EXPECT_EQ(At(cells[1]), (Vec3{55, 0, 0}));

    grid->constraintCount = 1;
    grid->Arrange();
    EXPECT_EQ(At(cells[0]), (Vec3{0, 35, 0}));
    EXPECT_EQ(At(cells[1]), (Vec3{0, -35, 0}));
}

TEST_F(GridLayoutTest, TheFrameLoopReflowsWhenChildrenAreShownOrReordered)
{
    auto cells = AddCells(3);
    cells[0]->SetActive(false);
    loop.Step(FrameLoop::kFrame);
    EXPECT_EQ(At(cells[1]), (Vec3{-55, 0, 0}));

    cells[0]->SetActive(true);
    cells[2]->SetAsFirstSibling();
    loop.Step(FrameLoop::kFrame);
    // The order is now 2, 0, 1. Two rows take 120, so they sit at 60 - 25 = 35 and at -35.
    EXPECT_EQ(At(cells[2]), (Vec3{-55, 35, 0}));
    EXPECT_EQ(At(cells[0]), (Vec3{55, 35, 0}));
    EXPECT_EQ(At(cells[1]), (Vec3{-55, -35, 0}));

    // A hidden grid is left alone.
    list->SetActive(false);
    cells[2]->SetActive(false);
    loop.Step(FrameLoop::kFrame);
    // Had the grid been arranged again, cell 0 would start a single row at (-55, 0).
    EXPECT_EQ(At(cells[0]), (Vec3{55, 35, 0}));
}

TEST_F(GridLayoutTest, NoCellsPerRowArrangesNothing)
{
    auto cells = AddCells(2);
    cells[1]->localPosition = {3, 4, 0};
    grid->constraintCount = 0;
    grid->Arrange();
    EXPECT_EQ(At(cells[1]), (Vec3{3, 4, 0}));
}

} // namespace
} // namespace Rillway::Testing
