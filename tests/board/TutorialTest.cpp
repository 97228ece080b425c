// The board's tutorial steps on a first start: where the overlay points, and what a tap on its highlight does.
#include "BoardGame.h"
#include "platform/Image.h"
#include "shell/NewBieGuidePanelManager.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

// Plays tiny levels and checks when the guide overlay opens, which image it highlights and what a
// tap on that highlight does to the board. A test starts the game with a profile, plays level 1,
// lets the delay pass and then taps. The host records events by name, so tests call Forget before
// the action whose events they count. The guide is reached through its singleton instance, while
// the overlay is looked up as a panel.
class TutorialTest : public BoardGame {
protected:
    NewBieGuidePanelManager& Guide() { return *NewBieGuidePanelManager::Instance(); }
    GameObject* Overlay() { return Panel("NewBieGuidePanel"); }
    Image* FirstImage(Pump* pPiece) { return pPiece->m_Image.front(); }
    // Returns the router's refusal, so an empty string means the tap was accepted.
    std::string TapHighlight() { return InputRouter::TapObject(*scene, Overlay()->Find("myClickImg"), root).refusal; }
    // Counts the overlay in every stack entry, so a panel pushed twice shows up as 2 even though
    // it looks like one on screen.
    int OverlayEntries()
    {
        int entries = 0;
        for (const auto& entry : Game().StackEntries())
            entries += std::count(entry.begin(), entry.end(), Overlay());
        return entries;
    }
};

TEST_F(TutorialTest, PointsAtTheSecondPieceOfTheRouteASecondAfterTheLoad)
{
    // Water passes a straight sideways in state 0, so both I1 pieces need one tap each.
    StartGame(FixedLevels({"S> I1 I1 E"}), {}, Profile::Fresh);
    PlayLevel(1);
    // The two waits bracket the delay: still closed at 0.9 seconds, open at 1.1.
    Wait(0.9);
    EXPECT_FALSE(Overlay()->activeSelf());
    Wait(0.2);
    ASSERT_TRUE(Overlay()->activeSelf());
    EXPECT_EQ(Guide().m_HighLightImage, FirstImage(At(0, 1)));
    // Drawn over the piece, wherever the board and the overlay sit on the screen.
    Vec3 highlight = Overlay()->Find("myClickImg")->WorldPosition(), piece = At(0, 1)->gameObject()->WorldPosition();
    EXPECT_NEAR(highlight.x, piece.x, 1e-3);
    EXPECT_NEAR(highlight.y, piece.y, 1e-3);
    EXPECT_NE(Tap(0, 1), "") << "the overlay covers the board";
}

enum class TapWay { Highlight, Direct };

class TutorialTapTest : public TutorialTest, public testing::WithParamInterface<TapWay> {};

TEST_P(TutorialTapTest, HighlightTapTurnsThePieceAsADirectTap)
{
    const bool highlight = GetParam() == TapWay::Highlight;
    // The direct way needs the seasoned profile, because with a fresh one the open overlay would
    // refuse a tap on the board.
    StartGame(FixedLevels({"S> I1 I1 E"}), {}, highlight ? Profile::Fresh : Profile::Seasoned);
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(Overlay()->activeSelf(), highlight);
    host.Forget();

    ASSERT_EQ(highlight ? TapHighlight() : Tap(0, 1), "");
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(At(0, 1)->m_currRotateState, 0);
    // The second straight still blocks the water, which is why no further tutorial step may follow
    // this tap.
    EXPECT_EQ(At(0, 2)->m_currRotateState, 1);
    EXPECT_EQ(Board().m_totalClicks, 1);
    EXPECT_EQ(host.Count("tap sound"), 1);
    EXPECT_EQ(host.Count("tutorial"), 0) << "the route is not complete yet";
    // The state changes with the tap, but the angle is checked only once the turning time has
    // passed.
    Wait(Pump::kTurnSeconds + 0.05);
    EXPECT_NEAR(At(0, 1)->gameObject()->angle, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorialTapTest, testing::Values(TapWay::Highlight, TapWay::Direct),
                         [](const testing::TestParamInfo<TapWay>& pInfo) {
                             return pInfo.param == TapWay::Highlight ? "Highlight" : "Direct";
                         });

TEST_F(TutorialTest, SolvedBoardPointsAtTheSourceWhichLetsTheWaterRun)
{
    // With a single straight on the route, the first tap already solves the board.
    StartGame(FixedLevels({"S> I1 E"}), {}, Profile::Fresh);
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(TapHighlight(), "");

    // The win steps have run without water; the overlay now points at the source.
    EXPECT_EQ(services.memoryPrefs.GetInt("FixedLevel1", -1), 3);
    ASSERT_TRUE(Overlay()->activeSelf());
    EXPECT_EQ(Guide().m_HighLightImage, FirstImage(At(0, 0)));
    EXPECT_FALSE(Panel("RillwayGamePanel/mask")->activeSelf()) << "no water yet";
    EXPECT_EQ(OverlayEntries(), 1);

    host.Forget();
    ASSERT_EQ(TapHighlight(), "");
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_TRUE(Panel("RillwayGamePanel/mask")->activeSelf());
    EXPECT_EQ(Board().m_totalClicks, 1) << "only the straight's tap counts";
    Wait(3);
    EXPECT_TRUE(Flow().m_reachedSink);
    EXPECT_EQ(host.Count("tutorial"), 0) << "neither step comes back";
    EXPECT_TRUE(Guide()._hasGuidePump);
    EXPECT_TRUE(Guide()._hasGuideWater);
}

TEST_F(TutorialTest, HintTurnThatSolvesTheBoardPointsAtTheSource)
{
    StartGame(FixedLevels({"S> I1 E"}), {}, Profile::Fresh);
    PlayLevel(1);
    WaitForSearch();
    // Loading the level has already raised one tutorial event. Without this the count below would
    // include it.
    host.Forget();
    // Turns the piece without a tap, so the board is solved while the click count stays 0.
    At(0, 1)->Move2CurrRotateState();
    EXPECT_EQ(host.Count("tutorial"), 1);
    EXPECT_EQ(Guide().m_HighLightImage, FirstImage(At(0, 0)));
    EXPECT_EQ(Board().m_totalClicks, 0);
}

TEST_F(TutorialTest, LevelLoadedTwiceWithinTheSecondPointsOnce)
{
    StartGame(FixedLevels({"S> I1 I1 E"}), {}, Profile::Fresh);
    PlayLevel(1);
    // The second load comes while the first one's delay is still running. The delays would end at
    // 1.0 and 1.5 seconds and the check is at 1.6, so a leftover first delay would raise a second
    // event.
    Wait(0.5);
    PlayLevel(1);
    Wait(1.1);
    EXPECT_EQ(host.Count("tutorial"), 1);
    EXPECT_EQ(OverlayEntries(), 1);
    ASSERT_EQ(TapHighlight(), "");
    EXPECT_FALSE(Overlay()->activeSelf()) << "one tap closes the tutorial";
    EXPECT_EQ(Board().m_totalClicks, 1);
}

} // namespace
} // namespace Rillway::Testing
