// The pieces on a real board: what a tap turns and counts, the flow's orientation requests, the hint's turn.
#include "BoardGame.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The piece under test sits at (0, 1) between a source that faces off the board and a sink.
LevelData OnePieceLevel(const std::string& pToken) { return FixedLevels({"S^ " + pToken + " E"}); }

class PumpTest : public BoardGame {
protected:
    // Loaded, its turn-in shown and the route search over, so counters and angles start settled.
    Pump* Load(const std::string& pToken)
    {
        // The level is one row of three cells, so the piece has the source at (0, 0) on its left
        // and the sink at (0, 2) on its right. The source faces up and off the board, so no tap on
        // the piece can complete a route and start the win steps.
        StartGame(OnePieceLevel(pToken));
        PlayLevel(1);
        // The finished search sets the tap counter back to 0, so a tap made before that would be
        // lost from the counts the tests compare.
        WaitForSearch();
        // Drops what loading has recorded, because the tests compare host.events with exact lists.
        host.Forget();
        return At(0, 1);
    }
};

// One tap on one piece. The digit in the token is the state the piece is stored in, so "L2" is an
// elbow that starts in state 2.
struct TapCase {
    const char* name;
    const char* token;
    int stateAfter;
    // Compared in order as well as by value, so {24, 6} and {6, 24} would be different results. An
    // empty list means the state opens no passage.
    std::vector<int32_t> passagesAfter;
    // Degrees, at -90 for each state: state 3 is shown at -270, and the wrap from 3 to 0 is
    // expected back at 0, not at -360.
    float angleAfter;
};

class PumpTapTest : public PumpTest, public testing::WithParamInterface<TapCase> {};

TEST_P(PumpTapTest, TapTurnsCountsAndSounds)
{
    const TapCase& c = GetParam();
    Pump* piece = Load(c.token);
    const int tapsBefore = Board().m_totalClicks;

    ASSERT_EQ(Tap(0, 1), "");
    // The openings change with the tap, before the turn has been shown.
    EXPECT_EQ(piece->m_currRotateState, c.stateAfter);
    EXPECT_THAT(piece->m_dirType, ElementsAreArray(c.passagesAfter));
    EXPECT_EQ(Board().m_totalClicks, tapsBefore + 1);
    // The list is exact: the sound comes first, the score refresh second, and nothing else may be
    // recorded by the tap.
    EXPECT_THAT(host.events, ElementsAre("tap sound", "refresh score"));

    // The state changes at once but the turn is shown over time, so the angle is read a little
    // after kTurnSeconds has passed.
    Wait(Pump::kTurnSeconds + 0.05);
    EXPECT_NEAR(piece->gameObject()->angle, c.angleAfter, 1e-3);
}

// The lambda makes each case's name part of its test name, so names must be unique within the list
// and hold nothing but letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PumpTapTest,
    testing::Values(TapCase{"StraightAcrossTurnsDown", "I0", 1, {10}, -90},
                    TapCase{"StraightDownTurnsAcross", "I1", 0, {20}, 0},
                    // Any state but 0 taps to 0.
                    TapCase{"StraightStoredInState2", "I2", 0, {20}, 0},
                    TapCase{"StraightStoredInState3", "I3", 0, {20}, 0},
                    TapCase{"ElbowTurnsClockwise", "L0", 1, {12}, -90},
                    TapCase{"ElbowToTopLeft", "L2", 3, {18}, -270},
                    TapCase{"ElbowFromState3BackTo0", "L3", 0, {6}, 0},
                    // Neither changed nor turned, yet counted.
                    TapCase{"ElbowOutsideItsStates", "L5", 5, {}, -450},
                    // The same passages in both states, and still a counted turn.
                    TapCase{"CrossingTurns", "X0", 1, {10, 20}, -90},
                    TapCase{"CrossingTurnsBack", "X1", 0, {10, 20}, 0},
                    TapCase{"CrossingStoredInState3", "X3", 0, {10, 20}, 0},
                    TapCase{"DoubleElbowTurns", "Z0", 1, {12, 18}, -90},
                    TapCase{"DoubleElbowTurnsBack", "Z1", 0, {24, 6}, 0},
                    TapCase{"DoubleElbowStoredInState2", "Z2", 0, {24, 6}, 0}),
    [](const testing::TestParamInfo<TapCase>& pInfo) { return std::string(pInfo.param.name); });

// Unlike a source on a broken route, the sink gives no tap sound and no score refresh either.
TEST_F(PumpTest, SinkIgnoresTaps)
{
    Load("I0");
    Pump* sink = At(0, 2);
    const int state = sink->m_currRotateState;
    EXPECT_EQ(Tap(0, 2), "");
    EXPECT_THAT(host.events, ElementsAre());
    EXPECT_EQ(sink->m_currRotateState, state);
    EXPECT_EQ(Board().m_totalClicks, 0);
}

// Load's source faces off the board, so its route check fails. The tap is still heard and the
// score refreshed, but state, angle and tap count stay as they were.
TEST_F(PumpTest, SourceTapOnABrokenRouteNeitherTurnsNorCounts)
{
    Load("I1");
    Pump* source = At(0, 0);
    EXPECT_EQ(Tap(0, 0), "");
    EXPECT_THAT(host.events, ElementsAre("tap sound", "refresh score"));
    EXPECT_EQ(source->m_currRotateState, 0);
    EXPECT_EQ(source->gameObject()->angle, 0);
    EXPECT_EQ(Board().m_totalClicks, 0);
}

// Builds its own level instead of calling Load, because the route must already be joined for the
// source's tap to win.
TEST_F(PumpTest, SourceChecksTheRouteBeforeItsTapSound)
{
    StartGame(FixedLevels({"S> I0 E"}));
    PlayLevel(1);
    WaitForSearch();
    host.Forget();
    ASSERT_EQ(Tap(0, 0), "");
    // The win steps stop the level's timer first; the tap sound comes after them.
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.front(), "stop timer");
    EXPECT_EQ(host.Count("tap sound"), 1);
    EXPECT_EQ(Board().m_totalClicks, 0);
    // The source turns the other way from the pieces: +90 degrees a state, so state 3 is 270 where
    // an elbow in state 3 would be at -270.
    EXPECT_EQ(At(0, 0)->m_currRotateState, 3);
    EXPECT_EQ(At(0, 0)->gameObject()->angle, 270) << "the source is shown at once, counterclockwise";
}

// One flow request put on a freshly loaded piece, and what a single frame makes of it. In rows
// with child -1 the angle and scale are not compared.
struct RequestCase {
    const char* name;
    const char* token;
    // As FlowRequestOf reads it.
    int request;
    // The child the request turns or mirrors, or -1 when it leaves both alone.
    int child;
    float angle;
    Vec3 scale;
    // 0 when the frame has used the request up; otherwise the number is still set and the next
    // frame meets it again.
    int requestAfter;
};

// Writes the request in the form each kind holds it. Straights and elbows have a flag, so any
// nonzero number is the same request to them; crossings and double elbows keep the number itself.
void Request(Pump& pPiece, int pRequest)
{
    if (auto* straight = dynamic_cast<SingleLinePump*>(&pPiece))
        straight->isRotate = pRequest != 0;
    if (auto* elbow = dynamic_cast<SingleCurvePump*>(&pPiece))
        elbow->isRotate = pRequest != 0;
    if (auto* crossing = dynamic_cast<DoubleLinePump*>(&pPiece))
        crossing->rotateValue = pRequest;
    if (auto* doubleElbow = dynamic_cast<DoubleCurvePump*>(&pPiece))
        doubleElbow->rotateValue = pRequest;
}

class PumpRequestTest : public PumpTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(PumpRequestTest, NextFrameAppliesTheRequestToTheFlowChild)
{
    const RequestCase& c = GetParam();
    Pump* piece = Load(c.token);
    // The template sets each flow child's resting turn; a request changes only its own child.
    float angles[2];
    // Taken before the request is set, so a child that should be left alone is compared with its
    // own resting values and not with assumed ones.
    Vec3 scales[2];
    for (int i = 0; i < 2; ++i) {
        angles[i] = piece->gameObject()->GetChild(i)->angle;
        scales[i] = piece->gameObject()->GetChild(i)->localScale;
    }
    Request(*piece, c.request);
    // Setting the request moves nothing by itself; this one frame has to apply it.
    Frame();
    for (int i = 0; i < 2; ++i) {
        GameObject* child = piece->gameObject()->GetChild(i);
        // With child -1 this is false for both children, so both must still match the values saved
        // above.
        const bool turned = i == c.child;
        EXPECT_EQ(child->angle, turned ? c.angle : angles[i]) << "child " << i;
        EXPECT_EQ(child->localScale, turned ? c.scale : scales[i]) << "child " << i;
    }
    EXPECT_EQ(FlowRequestOf(*piece), c.requestAfter);
}

// Crossing requests 3 and 1 both turn child 0 to -90 and differ in the mirroring; request 2
// mirrors child 1 without a turn. Numbers a kind does not handle, 4 on a crossing and 2 on a
// double elbow, change nothing and stay set.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PumpRequestTest,
    testing::Values(RequestCase{"StraightMirrors", "I0", 1, 0, 0, {-1, 1, 1}, 0},
                    RequestCase{"ElbowTurnsAndFlips", "L0", 1, 0, 90, {1, -1, 1}, 0},
                    RequestCase{"Crossing3", "X0", 3, 0, -90, {-1, 1, 1}, 0},
                    RequestCase{"Crossing2", "X0", 2, 1, 0, {-1, 1, 1}, 0},
                    RequestCase{"Crossing1", "X0", 1, 0, -90, {1, 1, 1}, 0},
                    RequestCase{"CrossingOther", "X0", 4, -1, 0, {1, 1, 1}, 4},
                    RequestCase{"DoubleElbow4IsKept", "Z0", 4, 1, 180, {1, 1, 1}, 4},
                    RequestCase{"DoubleElbow1", "Z0", 1, 0, 90, {1, -1, 1}, 0},
                    RequestCase{"DoubleElbowOther", "Z0", 2, -1, 0, {1, 1, 1}, 2}),
    [](const testing::TestParamInfo<RequestCase>& pInfo) { return std::string(pInfo.param.name); });

// Request 4 is not used up, so it must be applied again on a later frame. The child is spoiled in
// between, which means the final values can come from the second frame alone.
TEST_F(PumpTest, DoubleElbowRequest4HoldsItsChildEveryFrame)
{
    Pump* piece = Load("Z0");
    Request(*piece, 4);
    Frame();
    GameObject* child = piece->gameObject()->GetChild(1);
    child->angle = 0;
    child->localScale = {-1, 1, 1};
    Frame();
    EXPECT_EQ(child->angle, 180);
    EXPECT_EQ(child->localScale, (Vec3{1, 1, 1}));
}

// One jump to a given winning state. The passages must follow the state, just as they do after a
// tap.
struct WinTurnCase {
    const char* name;
    const char* token;
    int winState;
    int stateAfter;
    std::vector<int32_t> passagesAfter;
    float angleAfter;
};

class PumpWinTurnTest : public PumpTest, public testing::WithParamInterface<WinTurnCase> {};

TEST_P(PumpWinTurnTest, HintTurnGoesToTheWinningStateSilently)
{
    const WinTurnCase& c = GetParam();
    Pump* piece = Load(c.token);
    piece->m_winRotateState = c.winState;
    // Takes the current state straight to m_winRotateState, however many taps lie between, and
    // counts none of them.
    piece->Move2CurrRotateState();
    EXPECT_EQ(piece->m_currRotateState, c.stateAfter);
    EXPECT_THAT(piece->m_dirType, ElementsAreArray(c.passagesAfter));
    EXPECT_THAT(host.events, ElementsAre()) << "no sound, no score refresh";
    EXPECT_EQ(Board().m_totalClicks, 0);
    Wait(Pump::kTurnSeconds + 0.05);
    EXPECT_NEAR(piece->gameObject()->angle, c.angleAfter, 1e-3);
}

// ElbowSkipsStates goes from 0 to 3 in one call. ElbowBackwards goes from 3 to 1, which taps would
// reach by way of 0.
INSTANTIATE_TEST_SUITE_P(Kinds, PumpWinTurnTest,
                         testing::Values(WinTurnCase{"Straight", "I0", 1, 1, {10}, -90},
                                         WinTurnCase{"StraightBack", "I1", 0, 0, {20}, 0},
                                         WinTurnCase{"CrossingAlreadyThere", "X1", 1, 1, {10, 20}, -90},
                                         WinTurnCase{"DoubleElbow", "Z0", 1, 1, {12, 18}, -90},
                                         WinTurnCase{"ElbowSkipsStates", "L0", 3, 3, {18}, -270},
                                         WinTurnCase{"ElbowBackwards", "L3", 1, 1, {12}, -90}),
                         [](const testing::TestParamInfo<WinTurnCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(PumpTest, HintTurnLeavesSourceAndSinkAsTheyAre)
{
    Load("I0");
    for (Pump* piece : {At(0, 0), At(0, 2)}) {
        const int state = piece->m_currRotateState;
        const float angle = piece->gameObject()->angle;
        // One past the current state, so the winning state is sure to differ and an unchanged
        // piece proves that the call was ignored.
        piece->m_winRotateState = state + 1;
        piece->Move2CurrRotateState();
        // Gives a turn time to show, as an angle read at once could still look untouched.
        Wait(Pump::kTurnSeconds + 0.05);
        EXPECT_EQ(piece->m_currRotateState, state);
        EXPECT_EQ(piece->gameObject()->angle, angle);
    }
    EXPECT_THAT(host.events, ElementsAre());
}

} // namespace
} // namespace Rillway::Testing
