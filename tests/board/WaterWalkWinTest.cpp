// The board controller's water walk and win steps, and how the route search's result reaches the board.
#include "BoardGame.h"
#include "platform/Button.h"
#include "shell/MyGameManager.h"
#include "support/CommitRecorder.h"

#include <gmock/gmock.h>

#include <set>

namespace Rillway::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Shared helpers for tests that drive the real controller. The usual order is StartGame,
// PlayLevel, then WaitForSearch where the test depends on the target route, and only then taps or
// a direct CheckIfPlayerWin.
class WaterWalkWinTest : public BoardGame {
protected:
    // This stays the in-memory store even after a test has put another store in front of it with
    // UsePreferenceStore.
    IPreferenceStore& Prefs() { return services.memoryPrefs; }
    // The mask serves as the sign that the water has been released: it is expected up after a win
    // with water and down after a check without it.
    bool MaskShown() { return Panel("RillwayGamePanel/mask")->activeSelf(); }
    // Reads the list that CheckIfPlayerWin fills, so it describes the latest check and not the
    // board as it may have been turned since.
    Cells Walk() { return CellsOf(*Board().m_PlayerWinSetData); }
    // Collects the keys that a won level writes, so an empty result means no level was stored.
    // "HowManyFixedLevel" does not start with either prefix and is not reported.
    std::vector<std::string> ProgressKeys()
    {
        std::vector<std::string> keys;
        for (const PreferenceEntry& entry : Prefs().All())
            if (entry.key.starts_with("FixedLevel") || entry.key.starts_with("ReadyLevel"))
                keys.push_back(entry.key);
        return keys;
    }
};

struct WalkCase {
    const char* name;
    const char* picture;
    // What CheckIfPlayerWin(false) returns: 1 for a complete route, 0 for a broken one. Asked for
    // water, a complete route with a pipe returns 0 instead, so 0 alone does not mean the route is
    // broken.
    int result;
    Cells walk;
};

class ControllerWalkTest : public WaterWalkWinTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(ControllerWalkTest, FollowsThePiecesAsTheyAreTurned)
{
    const WalkCase& c = GetParam();
    StartGame(FixedLevels({c.picture}));
    PlayLevel(1);
    // False asks for the check without releasing water. The search is not awaited, because the
    // walk follows the pieces as they stand and not the target route.
    EXPECT_EQ(Board().CheckIfPlayerWin(false), c.result);
    EXPECT_EQ(Walk(), c.walk);
}

// In the crossing row the list has seven entries for six different cells, since (1,1) is entered
// from the left and later from above. Broken routes still list the cells reached before the break.
INSTANTIATE_TEST_SUITE_P(
    Boards, ControllerWalkTest,
    testing::Values(
        WalkCase{"StraightChain", "S> I0 I0 E", 1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        WalkCase{"Elbows",
                 R"(Sv .  .
                    L0 L2 .
                    .  L0 E)",
                 1, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        // Round three elbows and back down through the crossing.
        WalkCase{"CrossingPassedTwiceIsListedTwice",
                 R"(.  L1 L2
                    S> X0 L3
                    .  E  .)",
                 1, {{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}}},
        WalkCase{"DoubleElbowBySecondPassage",
                 R"(.  E
                    S> Z1)",
                 1, {{1, 0}, {1, 1}, {0, 1}}},
        // The sink takes the water through any side, whatever its own state.
        WalkCase{"SinkFromTheRight", "E3 I0 S<", 1, {{0, 2}, {0, 1}, {0, 0}}},
        WalkCase{"SinkFromBelow",
                 R"(E1
                    I1
                    S^)",
                 1, {{2, 0}, {1, 0}, {0, 0}}},
        WalkCase{"PieceTurnedAcross", "S> I1 E", 0, {{0, 0}}},
        WalkCase{"BlankCellInTheWay", "S> I0 . E", 0, {{0, 0}, {0, 1}}},
        WalkCase{"SourceFacingOffTheBoard", "S^ I0 E", 0, {{0, 0}}},
        WalkCase{"WaterNeverReturnsToTheSource",
                 R"(S> L2 E
                    L0 L3 .)",
                 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}}),
    [](const testing::TestParamInfo<WalkCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(WaterWalkWinTest, PassagesThatCircleCannotHangTheWalk)
{
    StartGame(FixedLevels({R"(.  L1 L2
                              S> X0 L3
                              .  E  .)"}));
    PlayLevel(1);
    // A crossing whose two passages share its top: water from the left and
    // from the right both leave upwards, so the ring of elbows never ends.
    constexpr int32_t kTop = 2, kRight = 4, kLeft = 16;
    // The passages become 16 + 2 = 18 and 4 + 2 = 6. This has to follow PlayLevel, which puts the
    // piece on the board.
    At(1, 1)->m_dirType = {kLeft + kTop, kRight + kTop};

    // Water is asked for here, so a walk wrongly taken as complete would also show the mask and
    // store progress, which the last two checks rule out.
    EXPECT_EQ(Board().CheckIfPlayerWin(true), 0);
    const Cells walk = Walk();
    // Must stop the test when it fails, because the next check takes an iterator six entries in.
    ASSERT_GE(walk.size(), 6u);
    // The second visit to (1,1) comes from the right and leads up again, so from here (0,1),
    // (0,2), (1,2), (1,1) would repeat without end. The limit below is 2 * 48 + 3 = 99 entries.
    EXPECT_EQ(Cells(walk.begin(), walk.begin() + 6), (Cells{{1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {1, 1}}));
    // It gives up after about two passes over every cell of the 8 x 6 sheet.
    EXPECT_LE(walk.size(), 2u * 8 * 6 + 3);
    EXPECT_FALSE(MaskShown());
    EXPECT_THAT(ProgressKeys(), IsEmpty());
}

TEST_F(WaterWalkWinTest, CompleteRouteWithoutWaterStoresTheLevel)
{
    StartGame(FixedLevels({"S> I1 E", "S> I0 E"}));
    PlayLevel(2);
    WaitForSearch();
    // Seeded so that its removal by the win can be seen; without it the HasKey check below would
    // pass even if nothing was deleted.
    Prefs().SetInt("ReadyLevel2", 0);
    // Two taps more than the level needs leave one star, and the route as it was.
    ASSERT_EQ(Tap(0, 1), "");
    ASSERT_EQ(Tap(0, 1), "");

    EXPECT_EQ(Board().CheckIfPlayerWin(false), 1);
    // The stored value is the star count. The default of -1 tells a missing key from a stored
    // number, which matters most for ReadyLevel3, whose expected value is 0.
    EXPECT_EQ(Prefs().GetInt("FixedLevel2", -1), 1);
    EXPECT_EQ(Prefs().GetInt("ReadyLevel3", -1), 0);
    EXPECT_FALSE(Prefs().HasKey("ReadyLevel2"));
    EXPECT_EQ(Game().m_currMaxFixedLevel, 2);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Flow().m_CurrAnimIndex, 0) << "no water without being asked";
}

TEST_F(WaterWalkWinTest, AWinsProgressIsSavedInOneCommit)
{
    // Set before the game starts, so that winning level 2 has to raise the highest level from 1 to
    // 2 within the same commit.
    services.memoryPrefs.SetInt("HowManyFixedLevel", 1);
    StartGame(FixedLevels({"S> I1 E", "S> I0 E"}));
    PlayLevel(2);
    WaitForSearch();
    Prefs().SetInt("ReadyLevel2", 0);
    // The recorder goes in only after loading and seeding, so the commits it counts come from the
    // win alone.
    CommitRecorder disk(Prefs());
    services.UsePreferenceStore(&disk);

    EXPECT_EQ(Board().CheckIfPlayerWin(false), 1);
    // A kill can leave the level either unwon or won with everything that follows from it.
    ASSERT_EQ(disk.commits.size(), 1u);
    const CommitRecorder::State& saved = disk.commits[0];
    // No taps were made, so the level earns three stars, against one in the test with two extra
    // taps.
    EXPECT_EQ(saved.at("FixedLevel2"), PreferenceValue(3));
    EXPECT_EQ(saved.count("ReadyLevel2"), 0u);
    EXPECT_EQ(saved.at("ReadyLevel3"), PreferenceValue(0));
    EXPECT_EQ(saved.at("HowManyFixedLevel"), PreferenceValue(2));
}

TEST_F(WaterWalkWinTest, CompleteRouteWithWaterStartsTheFlow)
{
    StartGame(FixedLevels({"S> I0 E"}));
    PlayLevel(1);
    WaitForSearch();
    // With water the result is 0 although the level is won; the stored stars, the mask and the
    // playback index show the win.
    EXPECT_EQ(Board().CheckIfPlayerWin(true), 0);
    EXPECT_EQ(Prefs().GetInt("FixedLevel1", -1), 3);
    EXPECT_TRUE(MaskShown());
    // Compares the pointers, not the contents: the store must hold the same list object, and an
    // equal copy would fail.
    EXPECT_EQ(Store().GetTargetPumpData(), Board().m_PlayerWinSetData) << "the water runs the walk's own list";
    EXPECT_EQ(Flow().m_CurrAnimIndex, 1);
    EXPECT_TRUE(ChildParameter(At(0, 0), "Flow", "51"));
}

// The parameter is the argument to CheckIfPlayerWin, so the same expectations hold with and
// without water.
class SinkNextToSourceTest : public WaterWalkWinTest, public testing::WithParamInterface<bool> {};

TEST_P(SinkNextToSourceTest, IsACompleteRouteButNoWin)
{
    StartGame(FixedLevels({"S> E"}));
    PlayLevel(1);
    // Drops the events from loading, so the empty list below speaks for the check alone.
    host.Forget();
    // Returns 1 even when water is asked for, unlike a route with a pipe, because no flow is
    // started.
    EXPECT_EQ(Board().CheckIfPlayerWin(GetParam()), 1);
    EXPECT_EQ(Walk(), (Cells{{0, 0}, {0, 1}}));
    EXPECT_THAT(host.events, IsEmpty());
    EXPECT_THAT(ProgressKeys(), IsEmpty());
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Flow().m_CurrAnimIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWater, SinkNextToSourceTest, testing::Bool());

TEST_F(WaterWalkWinTest, SourceTapRunsTheWinStepsOnce)
{
    StartGame(FixedLevels({"S> I0 E"}));
    PlayLevel(1);
    Wait(2);
    host.Forget();
    ASSERT_EQ(Tap(0, 0), "");
    // An exact count, since running the win steps a second time on the same tap would report the
    // stop twice.
    EXPECT_EQ(host.Count("stop timer"), 1);
    EXPECT_EQ(host.Count("max level 1"), 1);
    EXPECT_THAT(host.events, Not(Contains(HasSubstr("max level 2"))));
    // The level's own timer ran from the load to the release of the water.
    EXPECT_NEAR(Board()._oneTimeBattleTime, 2, 2 * FrameLoop::kFrame);
}

TEST_F(WaterWalkWinTest, ReplayingAnEarlierLevelKeepsTheHighestLevel)
{
    // Level 3 is already the highest, so winning level 1 must neither lower it nor report a new
    // one.
    services.memoryPrefs.SetInt("HowManyFixedLevel", 3);
    StartGame(FixedLevels({"S> I0 E"}));
    PlayLevel(1);
    host.Forget();
    EXPECT_EQ(Board().CheckIfPlayerWin(false), 1);
    EXPECT_EQ(Game().m_currMaxFixedLevel, 3);
    EXPECT_THAT(host.events, Not(Contains(HasSubstr("max level"))));
}

TEST_F(WaterWalkWinTest, OnceTheWaterGuideIsGivenOnlyTheSourceChecks)
{
    StartGame(FixedLevels({"S> I1 E"}));
    PlayLevel(1);
    WaitForSearch();
    host.Forget();
    // The tap turns the upright pipe level and completes the route, yet only the tap's own two
    // events may follow. ElementsAre also fixes their order and allows no third.
    ASSERT_EQ(Tap(0, 1), "");
    EXPECT_THAT(host.events, ElementsAre("tap sound", "refresh score"));
    EXPECT_THAT(ProgressKeys(), IsEmpty());
    EXPECT_FALSE(MaskShown());
}

TEST_F(WaterWalkWinTest, DailyWinStoresNoProgress)
{
    // The normal level is left unsolved and the daily one is drawn solved, so the source tap wins
    // only if the daily board was really loaded.
    StartGame(FixedLevels({"S> I1 E"}), {{{"first", {LevelFromPicture("S> I0 E")}}}});
    PlayDaily(1, 1);
    WaitForSearch();
    host.Forget();
    ASSERT_EQ(Tap(0, 0), "");
    EXPECT_THAT(ProgressKeys(), IsEmpty());
    EXPECT_THAT(host.events, Not(Contains(HasSubstr("max level"))));
    EXPECT_EQ(host.Count("stop timer"), 1);
    EXPECT_TRUE(MaskShown()) << "the water still runs";
    EXPECT_EQ(Game().m_currMaxFixedLevel, 0);
}

struct OffRouteCase {
    const char* name;
    const char* picture;
    Cells route;
    // True when at least one piece on the board lies outside the route, which gives the hint
    // something to remove.
    bool removeHintOffered;
};

class SearchHookupTest : public WaterWalkWinTest, public testing::WithParamInterface<OffRouteCase> {};

TEST_P(SearchHookupTest, RouteMarksItsPiecesAndOffersTheRemoveHint)
{
    const OffRouteCase& c = GetParam();
    StartGame(FixedLevels({c.picture}));
    PlayLevel(1);
    WaitForSearch();
    // The pieces need not be turned right already: "S> I1 E" has its route though its pipe stands
    // across. The marks below are only worth checking once the route is as expected.
    ASSERT_EQ(TargetRoute(), c.route);
    // A set folds repeated cells together, so the seven steps of the double crossing become six
    // cells and each count is 0 or 1.
    const std::set<std::pair<int, int>> onRoute(c.route.begin(), c.route.end());
    for (const auto& cells : Store().GetPumpData())
        for (Pump* piece : cells) {
            if (!piece)
                continue;
            EXPECT_EQ(piece->m_isChose, onRoute.count({piece->row, piece->column}) == 1)
                << piece->row << "," << piece->column;
        }
    Button* removeHint = Panel("BattleUIPanel/bottomPanel/clearNoUsePump")->GetComponent<Button>();
    EXPECT_EQ(removeHint->interactable, c.removeHintOffered);
}

INSTANTIATE_TEST_SUITE_P(Boards, SearchHookupTest,
                         testing::Values(OffRouteCase{"EveryPieceOnTheRoute", "S> I1 E", {{0, 0}, {0, 1}, {0, 2}}, false},
                                         OffRouteCase{"PiecesOffTheRoute",
                                                      R"(S> I0 E
                                                         I0 L1 .)",
                                                      {{0, 0}, {0, 1}, {0, 2}},
                                                      true},
                                         // The only route crosses the crossing twice; both passes are on it.
                                         OffRouteCase{"CrossingTwice",
                                                      R"(.  L0 L0
                                                         S> X0 L0
                                                         .  E  .)",
                                                      {{1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}},
                                                      false}),
                         [](const testing::TestParamInfo<OffRouteCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(WaterWalkWinTest, TapsDoNotChangeTheTargetRoute)
{
    StartGame(FixedLevels({R"(S> I0 L1
                              .  .  I1
                              .  .  E)"}));
    PlayLevel(1);
    WaitForSearch();
    // Holds the list object itself, while the cells on the next line are a snapshot. Comparing
    // both catches a replaced list as well as one changed in place.
    const auto route = Store().GetTargetPumpData();
    const Cells cells = TargetRoute();
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Tap(0, 2), "");
    // Turns a straight piece of the route across, so the board no longer matches the route that
    // must stay.
    ASSERT_EQ(Tap(0, 1), "");
    Wait(1.5);
    EXPECT_EQ(Store().GetTargetPumpData(), route);
    EXPECT_EQ(TargetRoute(), cells);
    // Five taps on the elbow and one on the straight piece.
    EXPECT_EQ(Board().m_totalClicks, 6) << "the counters were not reset by another search";
}

// Every piece the controller, the store and the playback point at, without reading through the pointers:
// the controller's source, sink and playback pieces, the playback's piece, the three routes, the playback's receivers.
std::vector<const void*> HeldPieces()
{
    // The managers and the route lists are read and must exist, but the pieces are only copied as
    // addresses, since one of them may already be gone. Null entries are kept.
    auto& board = *RillwayGamePanelManager::Instance();
    auto& anim = *AnimManager::Instance();
    std::vector<const void*> held{board.m_startPump, board.m_endPump, board.m_foreAnimPumpData,
                                  board.m_currAnimPumpData, board.m_nextAnimPumpData, anim.m_currPump};
    for (const auto* route : {board.m_WinPumpData.get(), board.m_PlayerWinSetData.get(),
                              RLProxy::Instance()->GetTargetPumpData().get()})
        for (const Pump* piece : *route)
            held.push_back(piece);
    for (const IPumpEffectReceiver* receiver : anim.m_CurrAnimator)
        held.push_back(receiver);
    return held;
}

// Boards whose route has no piece between the source and the sink, or no route at all.
class NothingToPointAtTest : public WaterWalkWinTest, public testing::WithParamInterface<const char*> {};

// A fresh profile is what would bring up the tutorial. The search is awaited first, so that its
// outcome is known when the panel is checked.
TEST_P(NothingToPointAtTest, FirstStartTutorialStaysAway)
{
    StartGame(FixedLevels({GetParam()}), {}, Profile::Fresh);
    PlayLevel(1);
    WaitForSearch();
    EXPECT_EQ(host.Count("tutorial"), 0);
    EXPECT_FALSE(Panel("NewBieGuidePanel")->activeSelf());
}

// The first board has a route of source and sink alone; in the second the water leaves the pipe
// into a blank cell, so there is no route.
INSTANTIATE_TEST_SUITE_P(Boards, NothingToPointAtTest, testing::Values("S> E", R"(S> I0 .
                                                                                  .  .  E)"));

TEST_F(WaterWalkWinTest, NoRouteLeavesTheTargetEmpty)
{
    StartGame(FixedLevels({R"(S> I0 .
                              .  .  E)"}));
    PlayLevel(1);
    WaitForSearch();
    EXPECT_THAT(TargetRoute(), IsEmpty());
}

TEST_F(WaterWalkWinTest, NewBoardWithoutRouteLeavesNothingPointingAtTheLastOne)
{
    StartGame(FixedLevels({"S> I0 E", R"(S> I0 .
                                         .  .  E)"}));
    PlayLevel(1);
    WaitForSearch();
    // Play the first level's water to its end, so every record holds its pieces.
    ASSERT_EQ(Tap(0, 0), "");
    Wait(3);
    // Without a finished flow the records might be empty, and the checks on the second board would
    // prove nothing.
    ASSERT_TRUE(Flow().m_reachedSink);

    PlayLevel(2);
    WaitForSearch();
    EXPECT_THAT(TargetRoute(), IsEmpty());
    // Null counts as alive, because a cleared record is as good as one that points at the new
    // board.
    std::set<const void*> alive{nullptr};
    for (const auto& cells : Store().GetPumpData())
        for (Pump* piece : cells)
            if (piece) {
                alive.insert(piece);
                // The receivers of each piece are added too, since the playback keeps pointers to
                // them besides the pieces.
                alive.insert(piece->m_AnimList.begin(), piece->m_AnimList.end());
            }
    const std::vector<const void*> held = HeldPieces();
    // The index in the message follows the order of HeldPieces: 0 to 5 are the single pointers,
    // then come the three routes and last the receivers.
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_TRUE(alive.count(held[i])) << "record " << i << " still points at a removed piece";

    // What reads those records now meets only the new board (the sanitised build checks the reads).
    EXPECT_EQ(Tap(0, 0), "");
    Board().GetNextEndWinPath();
    int fore = 0, next = 0;
    // With an empty route there is no piece at any index, so even index 0 must give null.
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(Board().GetNextAnimDir(index, fore, next), nullptr);
    Flow().Move2NextAnimator();
    Wait(1);
    EXPECT_THAT(TargetRoute(), IsEmpty());
}

} // namespace
} // namespace Rillway::Testing
