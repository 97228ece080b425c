// The developer console: each press of the four-piece tip turns the next route
// pieces, walking the reversed route; clear-extra hides the pieces off the route.
#include "../board/BoardGame.h"
#include "generation/SelfGenUIManager.h"
#include "platform/Image.h"

namespace Rillway::Testing {
namespace {

// A route of 10 entries: the source, four straights, an elbow down, three straights, the sink.
constexpr std::string_view kRouteOf10 = R"(
S> I1 I1 I1 I1 L0
.  .  .  .  .  I0
.  .  .  .  .  I0
.  .  .  .  .  I0
.  .  .  .  .  E
I0 .  .  .  .  .
.  .  .  .  .  .
.  .  .  .  .  .)";

// A route of 7 entries: the source, four straights, an elbow down, the sink.
constexpr std::string_view kRouteOf7 = R"(
S> I1 I1 I1 I1 L0
.  .  .  .  .  E
.  .  .  .  .  .
.  .  .  .  .  .
.  .  .  .  .  .
.  .  .  .  .  .
.  .  .  .  .  .
.  .  .  .  .  .)";

class SelfGenUIManagerTest : public BoardGame {
protected:
    void Open(std::string_view picture)
    {
        StartGame(FixedLevels({picture}));
        root->Find("RillwayGamePanel/SelfGenUI")->SetActive(true);
        PlayLevel(1);
        WaitForSearch();
        Press("genButton");
    }
    void Press(const std::string& button)
    {
        GameObject* target = root->Find("RillwayGamePanel/SelfGenUI/" + button);
        ASSERT_EQ(InputRouter::TapObject(*scene, target, root).refusal, "");
    }
    // The cells whose piece stands in its winning rotation.
    Cells InPlace()
    {
        Cells cells;
        for (int r = 0; r < Store().RowCount(); ++r)
            for (int c = 0; c < Store().ColumnCount(); ++c)
                if (Pump* p = At(r, c); p && p->m_isChose && p->m_type != PumpType::StartPump &&
                                        p->m_type != PumpType::EndPump && p->m_currRotateState == p->m_winRotateState)
                    cells.emplace_back(r, c);
        return cells;
    }
};

TEST_F(SelfGenUIManagerTest, RouteOfTenTurnsFourThenFourThenNone)
{
    Open(kRouteOf10);
    ASSERT_EQ(TargetRoute().size(), 10u);
    Press("tips4Button");
    EXPECT_EQ(SelfGenUIManager::State().m_start4TipsIndex, 4);
    // The route is walked from the sink's end, and the list stays reversed.
    EXPECT_EQ(TargetRoute().front(), (std::pair<int, int>{4, 5}));
    Press("tips4Button");
    EXPECT_EQ(SelfGenUIManager::State().m_start4TipsIndex, 8);
    EXPECT_EQ(InPlace(), (Cells{{0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 5}, {2, 5}, {3, 5}}));
    Press("tips4Button");
    EXPECT_EQ(SelfGenUIManager::State().m_start4TipsIndex, 8);
    EXPECT_EQ(SelfGenUIManager::State().m_lengt4Tis, 0);
    EXPECT_EQ(At(0, 1)->m_currRotateState, 1) << "the last two entries are never turned";
}

TEST_F(SelfGenUIManagerTest, RouteOfSevenTurnsFourThenOne)
{
    Open(kRouteOf7);
    ASSERT_EQ(TargetRoute().size(), 7u);
    Press("tips4Button");
    EXPECT_EQ(SelfGenUIManager::State().m_start4TipsIndex, 4);
    EXPECT_EQ(InPlace(), (Cells{{0, 3}, {0, 4}, {0, 5}}));
    Press("tips4Button");
    EXPECT_EQ(SelfGenUIManager::State().m_currLength4Tips, 2);
    EXPECT_EQ(SelfGenUIManager::State().m_lengt4Tis, 1);
    EXPECT_EQ(InPlace(), (Cells{{0, 2}, {0, 3}, {0, 4}, {0, 5}}));
}

TEST_F(SelfGenUIManagerTest, EmptyRouteOnlySetsTheReversal)
{
    Open(kRouteOf7);
    Store().GetTargetPumpData()->clear();
    Press("tips4Button");
    EXPECT_TRUE(SelfGenUIManager::State().m_4TipIsReserse);
    EXPECT_EQ(SelfGenUIManager::State().m_start4TipsIndex, 0);
}

TEST_F(SelfGenUIManagerTest, ClearExtraHidesOnlyThePiecesOffTheRoute)
{
    Open(kRouteOf10);
    Press("clearExtraButton");
    for (Image* image : At(5, 0)->m_Image)
        EXPECT_FALSE(image->enabled);
    for (Image* image : At(0, 1)->m_Image)
        EXPECT_TRUE(image->enabled);
}

TEST_F(SelfGenUIManagerTest, GenerateReadsTheEmptyCountAndResetsTheTips)
{
    Open(kRouteOf7);
    EXPECT_EQ(root->Find("RillwayGamePanel/SelfGenUI/emptyInput")->GetComponent<InputField>()->text, "0");
    Press("tips4Button");
    root->Find("RillwayGamePanel/SelfGenUI/emptyInput")->GetComponent<InputField>()->text = "5";
    Press("genButton");
    EXPECT_EQ(SelfGenUIManager::State().m_howManyEmpty, 5);
    EXPECT_EQ(SelfGenUIManager::State().m_start4TipsIndex, 0);
    EXPECT_FALSE(SelfGenUIManager::State().m_4TipIsReserse);
}

} // namespace
} // namespace Rillway::Testing
