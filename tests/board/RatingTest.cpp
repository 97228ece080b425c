// The tap count and its rating: the ratio against the standard taps, the HUD's gauge and stars.
#include "BoardGame.h"
#include "platform/Image.h"
#include "shell/BattleUIPanelManager.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

class RatingTest : public BoardGame {
protected:
    BattleUIPanelManager& Hud() { return *BattleUIPanelManager::Instance(); }
    // Counts the stars that are lit on screen. This can be lower than GetCurrGetStar, which gives
    // the rating for the present counters.
    int StarsShown()
    {
        int shown = 0;
        for (Image* star : Hud().m_stars)
            shown += star->gameObject()->activeSelf();
        return shown;
    }
    // Writes the three inputs of the ratio directly, so a case needs no board that would produce
    // such numbers.
    void Counters(int pStandard, int pRoutePieces, int pTaps)
    {
        Board().m_standareClicks = pStandard;
        Board().m_winPumpsCount = pRoutePieces;
        Board().m_totalClicks = pTaps;
    }
};

// With S standard taps, N route pieces and T taps, the ratio is (3N + S - T) / 3N, held between
// 1/3N and 1. For S = 5, N = 4, T = 8 that is 9/12 = 0.75. Without route pieces it is 1.
struct RatioCase {
    const char* name;
    int standard, routePieces, taps;
    float ratio;
    int stars;
};

class RatioTest : public RatingTest, public testing::WithParamInterface<RatioCase> {};

TEST_P(RatioTest, ExtraTapsLowerTheRatioAndTheStars)
{
    const RatioCase& c = GetParam();
    StartGame(FixedLevels({"S> I0 E"}));
    PlayLevel(1);
    // Set after the level has loaded and with no wait before the checks, because a search that
    // finishes writes its own standard and clears the taps.
    Counters(c.standard, c.routePieces, c.taps);
    EXPECT_FLOAT_EQ(Board().GetMyScorePersent(), c.ratio);

    // SetScorePump puts stars out but does not light them, so all three must be lit before it
    // runs.
    Hud().ResetStar();
    Hud().SetScorePump();
    EXPECT_EQ(Hud().GetCurrGetStar(), c.stars);
    EXPECT_EQ(StarsShown(), c.stars);
    EXPECT_FLOAT_EQ(Hud().m_score_liquid->fillAmount, c.ratio);
}

// Both limits are strict: three stars need more than 2/3 and two need more than 1/3. The pairs
// with N = 1 and N = 100 sit exactly on a limit and just above it.
INSTANTIATE_TEST_SUITE_P(
    Counts, RatioTest,
    testing::Values(RatioCase{"FewerTapsThanStandard", 5, 4, 2, 1, 3},
                    RatioCase{"StandardTaps", 5, 4, 5, 1, 3},
                    RatioCase{"ThreeExtra", 5, 4, 8, 0.75f, 3},
                    // 8/12 is the single-precision 2/3 itself, which is not above it.
                    RatioCase{"FourExtra", 5, 4, 9, 8.f / 12.f, 2},
                    RatioCase{"SevenExtra", 5, 4, 12, 5.f / 12.f, 2},
                    RatioCase{"EightExtra", 5, 4, 13, 1.f / 3.f, 1},
                    // Never below one share: a = 5 + 12 - T counts as 1 from T = 17 on.
                    RatioCase{"NoShareLeft", 5, 4, 17, 1.f / 12.f, 1},
                    RatioCase{"FarTooMany", 5, 4, 25, 1.f / 12.f, 1},
                    RatioCase{"NoRoutePieces", 0, 0, 7, 1, 3},
                    RatioCase{"ExactlyTwoThirds", 0, 1, 1, 2.f / 3.f, 2},
                    RatioCase{"JustAboveTwoThirds", 0, 100, 99, 201.f / 300.f, 3},
                    RatioCase{"ExactlyOneThird", 0, 1, 2, 1.f / 3.f, 1},
                    RatioCase{"JustAboveOneThird", 0, 100, 199, 101.f / 300.f, 2},
                    // The standard of absurd stored states stops at the largest count; the sum must not wrap.
                    RatioCase{"LargestStandard", 2147483647, 4, 30, 1, 3}),
    [](const testing::TestParamInfo<RatioCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(RatingTest, StarsOnlyGoOutUntilTheNextReset)
{
    StartGame(FixedLevels({"S> I0 E"}));
    PlayLevel(1);
    // S = 0, N = 1, T = 2 gives 1/3, which is one star. With T back at 0 the ratio is 1 and the
    // rating three, but the two dark stars stay dark.
    Counters(0, 1, 2);
    Hud().SetScorePump();
    ASSERT_EQ(StarsShown(), 1);
    Counters(0, 1, 0);
    Hud().SetScorePump();
    EXPECT_EQ(Hud().GetCurrGetStar(), 3);
    EXPECT_EQ(StarsShown(), 1) << "a better score does not light a star again";
    Hud().ResetStar();
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(Hud().m_score_liquid->fillAmount, 1);
}

// Both straights stand upright and need one tap each. The early tap settles the first, so the
// search finds a standard of 1 while the route still has 2 pieces.
TEST_F(RatingTest, SearchSetsTheStandardFromThePiecesAsTheyStand)
{
    StartGame(FixedLevels({"S> I1 I1 E"}));
    PlayLevel(1);
    // A tap before the search is counted, then forgotten; the piece it turned needs no more.
    ASSERT_EQ(Tap(0, 1), "");
    EXPECT_EQ(Board().m_totalClicks, 1);
    WaitForSearch();
    EXPECT_EQ(Board().m_totalClicks, 0);
    EXPECT_EQ(Board().m_standareClicks, 1);
    EXPECT_EQ(Board().m_winPumpsCount, 2);
}

TEST_F(RatingTest, TapsOnTheSourceAndTheSinkDoNotCount)
{
    StartGame(FixedLevels({"S> I1 I1 E"}));
    PlayLevel(1);
    WaitForSearch();
    ASSERT_EQ(Tap(0, 1), "");
    const float ratio = Board().GetMyScorePersent();
    // The second straight is still upright, so the source finds a broken route and the level goes
    // on.
    ASSERT_EQ(Tap(0, 0), "");
    ASSERT_EQ(Tap(0, 3), "");
    EXPECT_EQ(Board().m_totalClicks, 1);
    EXPECT_EQ(Board().GetMyScorePersent(), ratio);
    // S = 2, N = 2: three taps more than the standard take one star.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Tap(0, 1), "");
    // Five taps now count, so the ratio is (6 + 2 - 5) / 6. The first straight ends up across, but
    // the second has not been touched, so none of these taps can complete the route.
    EXPECT_FLOAT_EQ(Board().GetMyScorePersent(), 3.f / 6.f);
    EXPECT_EQ(Hud().GetCurrGetStar(), 2) << "each tap refreshes the HUD";
}

TEST_F(RatingTest, AStraightStoredInState2TakesTheTapsTheStandardCounts)
{
    // Across in state 2; the water needs it down, which is two taps away: 2 to 0 to 1.
    StartGame(FixedLevels({R"(Sv
                              I2
                              E)"}));
    PlayLevel(1);
    WaitForSearch();
    EXPECT_EQ(Board().m_standareClicks, 2);
    ASSERT_EQ(Tap(1, 0), "");
    ASSERT_EQ(Tap(1, 0), "");
    EXPECT_EQ(At(1, 0)->m_currRotateState, 1);
    // Two taps against a standard of 2. Had the standard been 1, the ratio would be (3 + 1 - 2) /
    // 3 = 2/3, and a player without a wasted tap would lose a star.
    EXPECT_EQ(Board().GetMyScorePersent(), 1);
    EXPECT_EQ(Hud().GetCurrGetStar(), 3);
}

// A piece in its stored state, the state the route wants, and the number of taps from one to the
// other.
struct ShareCase {
    const char* name;
    const char* token;
    int winState;
    int share;
};

class StandardShareTest : public RatingTest, public testing::WithParamInterface<ShareCase> {};

TEST_P(StandardShareTest, EachRoutePieceAddsTheTapsItNeeds)
{
    const ShareCase& c = GetParam();
    // There is no source on this board, so the winning state is set by hand below instead of
    // coming from a route.
    StartGame(FixedLevels({std::string("E ") + c.token}));
    PlayLevel(1);
    Pump* piece = At(0, 1);
    piece->m_winRotateState = c.winState;
    // GetStandareClicks adds to the counter. Starting from 10 tells adding apart from overwriting,
    // which a start from 0 would not.
    Board().m_standareClicks = 10;
    Board().GetStandareClicks(piece);
    EXPECT_EQ(Board().m_standareClicks, 10 + c.share);
}

// Elbows step through four states, so 1 to 0 goes by 2 and 3 and takes three taps. The other kinds
// tap between 0 and 1, and a stored 2 or 3 first falls to 0, so 2 to 1 takes two.
INSTANTIATE_TEST_SUITE_P(Kinds, StandardShareTest,
                         testing::Values(ShareCase{"ElbowThreeTapsRound", "L1", 0, 3},
                                         ShareCase{"ElbowOneTapRound", "L3", 0, 1},
                                         ShareCase{"ElbowForward", "L0", 3, 3}, ShareCase{"ElbowInPlace", "L2", 2, 0},
                                         ShareCase{"Straight", "I0", 1, 1}, ShareCase{"StraightInPlace", "I1", 1, 0},
                                         // The water passes either way, yet the turn counts.
                                         ShareCase{"Crossing", "X0", 1, 1}, ShareCase{"DoubleElbow", "Z1", 0, 1},
                                         // From state 2 or 3 a tap gives 0, and only the next one 1.
                                         ShareCase{"StraightStoredIn2ToDown", "I2", 1, 2},
                                         ShareCase{"StraightStoredIn3ToAcross", "I3", 0, 1},
                                         ShareCase{"CrossingStoredIn3ToAcross", "X3", 0, 1},
                                         ShareCase{"CrossingStoredIn2ToDown", "X2", 1, 2}),
                         [](const testing::TestParamInfo<ShareCase>& pInfo) { return std::string(pInfo.param.name); });

} // namespace
} // namespace Rillway::Testing
