// The water running along the route: each piece's flow clip and orientation, the water sound, the sink's win.
#include "BoardGame.h"
#include "shell/AnimatorEventInvalid.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Runs water over small picture boards and checks each step's flow parameters, orientation, sounds
// and win. Play loads a board and clears the recorded events, a tap on the source starts the
// playback, and RunUntilStep runs frames until a given route entry has begun. The receiver tests
// work instead on a bare probe object with its own animator. FlowSetOn and Set read the names
// below and return them in this order, so the expected lists have to follow it too.
const std::vector<std::string> kFlowParameters{"11", "31", "211", "222", "411", "422", "51", "win"};

class WaterFlowTest : public BoardGame {
protected:
    void Play(std::string_view pPicture, bool pIsSheet4X6 = false)
    {
        LevelData data;
        data.levelDataInfo.push_back(LevelFromPicture(pPicture, pIsSheet4X6));
        StartGame(data);
        PlayLevel(1);
        WaitForSearch();
        // Drops the events of starting and loading, so that tests count only what follows their
        // own tap.
        host.Forget();
    }
    // Frames until the playback has started route entry `pIndex` (each clip ends with the next step).
    void RunUntilStep(int pIndex)
    {
        // The index names the entry to be played next: once entry 1 has started it reads 2. The
        // limit of 240 frames turns a stuck playback into a failure instead of an endless loop.
        for (int frame = 0; frame < 240 && Flow().m_CurrAnimIndex <= pIndex; ++frame)
            Frame();
        // A fatal failure leaves only this helper; the calling test runs on with its next line.
        ASSERT_GT(Flow().m_CurrAnimIndex, pIndex) << "the water never reached entry " << pIndex;
    }
    // Finds the source by its kind, so a picture may place it anywhere. The result is the tap's
    // refusal, empty when accepted, and a board without a source returns a text that fails the
    // callers' comparison with "".
    std::string TapSource()
    {
        for (int row = 0; row < Store().RowCount(); ++row)
            for (int column = 0; column < Store().ColumnCount(); ++column)
                if (At(row, column) && At(row, column)->m_type == PumpType::StartPump)
                    return Tap(row, column);
        return "no source";
    }
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> sounds;
        // Keeps the order of the events, so a test can check the sequence as well as the number of
        // sounds.
        for (const std::string& event : host.events)
            if (event.ends_with("sound"))
                sounds.push_back(event);
        return sounds;
    }
    // The flow parameters set on a piece's first receiver: every receiver of the piece is given the same.
    std::vector<std::string> FlowSetOn(Pump* pPiece)
    {
        std::vector<std::string> set;
        Animator* animator = pPiece->gameObject()->GetChild(0)->GetComponent<Animator>();
        for (const std::string& name : kFlowParameters)
            if (animator->GetBool(name))
                set.push_back(name);
        return set;
    }
};

class SinkScaleTest : public WaterFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(SinkScaleTest, StraightRouteDownwardsStepByStep)
{
    const bool sheet4X6 = GetParam();
    Play(R"(Sv
            I1
            E)",
         sheet4X6);
    // The tap starts entry 0 at once, so the source's parameter can be checked without running a
    // frame.
    ASSERT_EQ(Tap(0, 0), "");
    EXPECT_THAT(FlowSetOn(At(0, 0)), ElementsAre("51"));
    // Nothing comes before the source, which gives -1. The next piece is the straight, whose
    // winning state for water running down is 1.
    EXPECT_EQ(Flow().m_foreWinState, -1);
    EXPECT_EQ(Flow().m_nextWinState, 1);
    EXPECT_EQ(host.Count("water sound"), 0) << "the source plays without it";

    RunUntilStep(1);
    auto* straight = dynamic_cast<SingleLinePump*>(At(1, 0));
    EXPECT_THAT(FlowSetOn(straight), ElementsAre("11"));
    EXPECT_FALSE(straight->isRotate) << "water moving down plays the clip as drawn";
    EXPECT_EQ(host.Count("water sound"), 1);

    // Entry 2 is the sink, the last of the route. Its win parameter sits on the child named "Win",
    // not on the first child that FlowSetOn reads.
    RunUntilStep(2);
    Pump* sink = At(2, 0);
    GameObject* win = sink->gameObject()->Find("Win");
    EXPECT_TRUE(win->GetComponent<Animator>()->GetBool("win"));
    EXPECT_TRUE(win->activeSelf());
    // Both scales are exact in binary floating point, so the vectors can be compared with plain
    // equality.
    const float scale = sheet4X6 ? 0.75f : 0.5f;
    EXPECT_EQ(win->localScale, (Vec3{scale, scale, 1}));
    // The mirror of the source's case: the straight's state 1 comes before and nothing comes
    // after.
    EXPECT_EQ(Flow().m_foreWinState, 1);
    EXPECT_EQ(Flow().m_nextWinState, -1);
    EXPECT_EQ(host.Count("sink sound"), 1);
    EXPECT_FALSE(Flow().m_isPlayingWaterFlow);
    EXPECT_TRUE(Flow().m_reachedSink);

    // Nothing follows the sink, however long the game runs on.
    host.Forget();
    Wait(2);
    // A step asked for after the end must do nothing, so the event list stays empty.
    Flow().Move2NextAnimator();
    EXPECT_THAT(host.events, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sheets, SinkScaleTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& pInfo) { return pInfo.param ? "FourWide" : "SixWide"; });

// One board with the piece to look at. Row and column must name the piece right after the source,
// since the test stops at route entry 1.
struct FlowCase {
    const char* name;
    const char* picture;
    int row, column;
    const char* clip;
    // As FlowRequestOf reads it.
    int request;
};

class FlowChoiceTest : public WaterFlowTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(FlowChoiceTest, PieceGetsTheClipAndOrientationOfTheWatersWay)
{
    const FlowCase& c = GetParam();
    Play(c.picture);
    ASSERT_EQ(TapSource(), "");
    RunUntilStep(1);
    Pump* piece = At(c.row, c.column);
    // Makes sure the playback stands on the piece under test; otherwise the clip and request below
    // would be read from the wrong one.
    ASSERT_EQ(Flow().m_currPump, piece);
    EXPECT_THAT(FlowSetOn(piece), ElementsAre(c.clip));
    EXPECT_EQ(FlowRequestOf(*piece), c.request);
}

// The cases vary the direction of the water as well as the state. A crossing in state 0 plays
// "211" for water going right or left, with requests 0 and 2, but "222" for water going up. In
// state 1, water going right gets "222" as well.
INSTANTIATE_TEST_SUITE_P(
    Ways, FlowChoiceTest,
    testing::Values(FlowCase{"StraightRight", "S> I0 E", 0, 1, "11", 0},
                    FlowCase{"StraightLeftIsMirrored", "E I0 S<", 0, 1, "11", 1},
                    FlowCase{"StraightUpIsMirrored",
                             R"(E
                                I1
                                S^)",
                             1, 0, "11", 1},
                    // Right then down turns clockwise.
                    FlowCase{"ElbowClockwiseIsMirrored",
                             R"(S> L2
                                .  E)",
                             0, 1, "31", 1},
                    FlowCase{"ElbowCounterclockwise",
                             R"(Sv .
                                L0 E)",
                             1, 0, "31", 0},
                    FlowCase{"CrossingState0Right", "S> X0 E", 0, 1, "211", 0},
                    FlowCase{"CrossingState0Left", "E X0 S<", 0, 1, "211", 2},
                    FlowCase{"CrossingState0Up",
                             R"(E
                                X0
                                S^)",
                             1, 0, "222", 3},
                    FlowCase{"CrossingState1Right", "S> X1 E", 0, 1, "222", 3},
                    FlowCase{"DoubleElbowState0Down",
                             R"(Sv .
                                Z0 E)",
                             1, 0, "411", 1},
                    FlowCase{"DoubleElbowState0Right",
                             R"(S> Z0
                                .  E)",
                             0, 1, "422", 4},
                    FlowCase{"DoubleElbowState1Right",
                             R"(.  E
                                S> Z1)",
                             1, 1, "422", 0}),
    [](const testing::TestParamInfo<FlowCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(WaterFlowTest, LeftwardStraightIsShownMirroredOnTheNextFrame)
{
    Play("E I0 S<");
    ASSERT_EQ(Tap(0, 2), "");
    RunUntilStep(1);
    GameObject* flow = At(0, 1)->gameObject()->GetChild(0);
    // Starting the step leaves the scale alone. The mirroring arrives with the next frame, so a
    // check made right after the step still sees 1.
    EXPECT_EQ(flow->localScale, (Vec3{1, 1, 1}));
    Frame();
    EXPECT_EQ(flow->localScale, (Vec3{-1, 1, 1}));
}

TEST_F(WaterFlowTest, WaterSoundStartsOnceAndRunsToTheSink)
{
    // The water goes right through the straight, down at the elbow and down through the crossing
    // to the sink. The straight at the right edge lies off this route and is not played.
    Play(R"(S> I0 L2 .
            .  .  X0 I0
            .  .  E  .)");
    ASSERT_EQ(Tap(0, 0), "");
    Wait(3);
    EXPECT_TRUE(Flow().m_reachedSink);
    // Three pipes pass, yet the water sound appears once, between the tap and the sink.
    EXPECT_THAT(Sounds(), ElementsAre("tap sound", "water sound", "sink sound"));
    EXPECT_EQ(Flow().m_CurrAnimIndex, 5) << "source, three pipes and the sink";
}

TEST_F(WaterFlowTest, NewWalkStartsTheFlowAtTheSourceAgain)
{
    Play("S> I0 I0 E");
    ASSERT_EQ(Tap(0, 0), "");
    // Entry 2 has started, so the index stands at 3 before the new walk.
    RunUntilStep(2);
    // Walking again in the middle of the playback must drop the progress: the index goes back to 1
    // and the source is the current piece again.
    Board().CheckIfPlayerWin(true);
    EXPECT_EQ(Flow().m_CurrAnimIndex, 1);
    EXPECT_EQ(Flow().m_currPump, At(0, 0));
    EXPECT_THAT(FlowSetOn(At(0, 0)), ElementsAre("51"));
}

// The receiver on a piece's animated children, outside any piece.
class FlowReceiverTest : public WaterFlowTest {
protected:
    void SetUp() override
    {
        // The game comes first because the probe is created under its root. The level is not
        // played here; a test that needs the board does that itself.
        StartGame(FixedLevels({"S> I0 E"}));
        GameObject* probe = root->CreateChild("probe");
        animator = probe->AddComponent<Animator>();
        receiver = probe->AddComponent<AnimatorEventInvalid>();
    }
    std::vector<std::string> Set()
    {
        std::vector<std::string> set;
        for (const std::string& name : kFlowParameters)
            if (animator->GetBool(name))
                set.push_back(name);
        return set;
    }
    Animator* animator = nullptr;
    AnimatorEventInvalid* receiver = nullptr;
};

// The names in left are those still set after the reset, in the order of kFlowParameters, since
// the comparison is ordered.
struct ResetCase {
    PumpType kind;
    std::vector<std::string> left;
};

class ResetAnimTest : public FlowReceiverTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(ResetAnimTest, ClearsTheFlowParametersOfItsPieceKind)
{
    receiver->Init(GetParam().kind);
    // Every parameter is set first, so clearing one too many shows as clearly as clearing one too
    // few.
    for (const std::string& name : kFlowParameters)
        animator->SetBool(name, true);
    receiver->OnAnimationEvent("ResetAnim");
    EXPECT_THAT(Set(), ElementsAreArray(GetParam().left));
}

// A straight loses only "11", while a double kind loses both of its clips: "211" and "222", or
// "411" and "422". The sink and None keep the whole list.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResetAnimTest,
    testing::Values(ResetCase{PumpType::SingleLine, {"31", "211", "222", "411", "422", "51", "win"}},
                    ResetCase{PumpType::SingleCurve, {"11", "211", "222", "411", "422", "51", "win"}},
                    ResetCase{PumpType::DoubleLine, {"11", "31", "411", "422", "51", "win"}},
                    ResetCase{PumpType::DoubleCurve, {"11", "31", "211", "222", "51", "win"}},
                    ResetCase{PumpType::StartPump, {"11", "31", "211", "222", "411", "422", "win"}},
                    ResetCase{PumpType::EndPump, kFlowParameters}, ResetCase{PumpType::None, kFlowParameters}));

TEST_F(FlowReceiverTest, ClearRobotWinAnimClearsOnlyWin)
{
    // ResetAnim clears nothing for a sink, so the cleared "win" below comes from this event's own
    // handling.
    receiver->Init(PumpType::EndPump);
    for (const std::string& name : kFlowParameters)
        animator->SetBool(name, true);
    receiver->OnAnimationEvent("ClearRobotWinAnim");
    EXPECT_THAT(Set(), ElementsAre("11", "31", "211", "222", "411", "422", "51"));
}

TEST_F(FlowReceiverTest, SetFuncAfterAnimStopPlaysTheNextEntry)
{
    PlayLevel(1);
    // Starts the flow at the source of the unturned board, whose straight already lets the water
    // through.
    Board().CheckIfPlayerWin(true);
    ASSERT_EQ(Flow().m_CurrAnimIndex, 1);
    // The probe belongs to no piece, yet its event moves the board's flow on from the source to
    // the straight at entry 1.
    receiver->OnAnimationEvent("SetFuncAfterAnimStop");
    EXPECT_EQ(Flow().m_CurrAnimIndex, 2);
    EXPECT_EQ(Flow().m_currPump, At(0, 1));
}

struct ShowCase {
    const char* name;
    bool sheet4X6;
    bool show;
    Vec3 scale;
};

// The parameter is set in every case; the show flag decides only whether the object is activated
// and scaled.
class SetAnimBoolTrueTest : public FlowReceiverTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(SetAnimBoolTrueTest, ShowsAtTheSheetsScaleOnlyWhenAsked)
{
    const ShowCase& c = GetParam();
    GameObject* probe = receiver->gameObject();
    // Hidden and at a scale that neither sheet uses, so both a change and the lack of one can be
    // seen.
    probe->SetActive(false);
    probe->localScale = {2, 2, 2};
    // No level is played in this test, so the sheet flag is set directly on the store.
    Store().m_isSheet4X6 = c.sheet4X6;
    receiver->Init(PumpType::EndPump);
    receiver->SetAnimBoolTrue("win", c.show);
    EXPECT_TRUE(animator->GetBool("win"));
    EXPECT_EQ(probe->activeSelf(), c.show);
    EXPECT_EQ(probe->localScale, c.scale);
}

// The last case keeps the scale of 2 although the sheet is four wide: without the show flag the
// sheet's scale is not applied.
INSTANTIATE_TEST_SUITE_P(Sheets, SetAnimBoolTrueTest,
                         testing::Values(ShowCase{"FourWide", true, true, {0.75f, 0.75f, 1}},
                                         ShowCase{"SixWide", false, true, {0.5f, 0.5f, 1}},
                                         ShowCase{"NotShown", true, false, {2, 2, 2}}),
                         [](const testing::TestParamInfo<ShowCase>& pInfo) { return std::string(pInfo.param.name); });

} // namespace
} // namespace Rillway::Testing
