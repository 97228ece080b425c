// The full route enumeration, the kind table and the winning-state table it builds on.
#include "board/RouteEnumeration.h"

#include "board/TestPictures.h"
#include "board/PumpPassages.h"
#include "board/RouteSearch.h"
#include "board/WinRotation.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::PictureOf;

std::vector<int32_t> Passages(PumpType pType, int32_t pState)
{
    const std::span<const int32_t> passages = PumpPassages(pType, pState);
    return {passages.begin(), passages.end()};
}

std::vector<int32_t> StepsOf(const RouteEnumeration& pSearch, BoardCell pCell, int32_t pPath)
{
    const PumpSearchRecord* record = pSearch.RecordAt(pCell);
    if (!record)
        return {};
    const PathSteps* steps = record->FindPosition(pPath);
    if (!steps)
        return {};
    return {steps->Steps().begin(), steps->Steps().end()};
}

std::vector<int32_t> SinkPaths(const RouteEnumeration& pSearch)
{
    return {pSearch.EndPumpPaths().begin(), pSearch.EndPumpPaths().end()};
}

std::vector<BoardCell> Cells(std::initializer_list<BoardCell> pCells) { return pCells; }

TEST(PumpPassages, KindTableInListOrder)
{
    struct Row {
        PumpType type;
        int32_t state;
        std::vector<int32_t> passages;
    };
    const std::vector<Row> rows = {
        {PumpType::SingleLine, 0, {20}},
        {PumpType::SingleLine, 1, {10}},
        // Every stored state but 1 runs left-right, also those outside the table.
        {PumpType::SingleLine, 2, {20}},
        {PumpType::SingleLine, 3, {20}},
        {PumpType::SingleLine, -1, {20}},
        {PumpType::SingleCurve, 0, {6}},
        {PumpType::SingleCurve, 1, {12}},
        {PumpType::SingleCurve, 2, {24}},
        {PumpType::SingleCurve, 3, {18}},
        {PumpType::SingleCurve, 4, {}},
        {PumpType::DoubleLine, 0, {10, 20}},
        {PumpType::DoubleLine, 1, {10, 20}},
        {PumpType::DoubleLine, 7, {10, 20}},
        {PumpType::DoubleCurve, 0, {24, 6}},
        {PumpType::DoubleCurve, 1, {12, 18}},
        {PumpType::DoubleCurve, 2, {}},
        // The source turns counterclockwise: Top, Left, Bottom, Right.
        {PumpType::StartPump, 0, {2}},
        {PumpType::StartPump, 1, {16}},
        {PumpType::StartPump, 2, {8}},
        {PumpType::StartPump, 3, {4}},
        {PumpType::StartPump, -1, {}},
        {PumpType::EndPump, 0, {}},
        {PumpType::EndPump, 2, {}},
        {PumpType::None, 0, {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Passages(row.type, row.state), row.passages)
            << "kind " << static_cast<int>(row.type) << " state " << row.state;
    }
}

TEST(PumpPassages, RotateCounts)
{
    EXPECT_EQ(PumpRotateCount(PumpType::SingleLine), 2);
    EXPECT_EQ(PumpRotateCount(PumpType::SingleCurve), 4);
    EXPECT_EQ(PumpRotateCount(PumpType::DoubleLine), 2);
    EXPECT_EQ(PumpRotateCount(PumpType::DoubleCurve), 2);
    EXPECT_EQ(PumpRotateCount(PumpType::StartPump), 4);
    EXPECT_EQ(PumpRotateCount(PumpType::EndPump), 4);
    EXPECT_EQ(PumpRotateCount(PumpType::None), 0);
}

TEST(PumpDirType, SidesAndNeighbours)
{
    EXPECT_EQ(OppositeSide(PumpDirType::Top), PumpDirType::Bottom);
    EXPECT_EQ(OppositeSide(PumpDirType::Left), PumpDirType::Right);
    EXPECT_EQ(NeighbourThrough({3, 2}, PumpDirType::Top), (BoardCell{2, 2}));
    EXPECT_EQ(NeighbourThrough({3, 2}, PumpDirType::Right), (BoardCell{3, 3}));
    EXPECT_EQ(NeighbourThrough({3, 2}, PumpDirType::Bottom), (BoardCell{4, 2}));
    EXPECT_EQ(NeighbourThrough({3, 2}, PumpDirType::Left), (BoardCell{3, 1}));
    // A passage xor its entry side leaves the exit; anything else is not a single side.
    EXPECT_TRUE(IsSingleSide(6 ^ 2));
    EXPECT_FALSE(IsSingleSide(6 ^ 8));
    EXPECT_FALSE(IsSingleSide(0));
    EXPECT_FALSE(IsSingleSide(1));
}

// Cells around (1,1): the previous and next route pieces.
constexpr BoardCell kAt{1, 1};
constexpr BoardCell kAbove{0, 1};
constexpr BoardCell kBelow{2, 1};
constexpr BoardCell kLeft{1, 0};
constexpr BoardCell kRight{1, 2};

TEST(WinRotation, CompareWinPipeTable)
{
    struct Row {
        PumpType type;
        BoardCell fore;
        BoardCell next;
        std::optional<int32_t> state;
    };
    const std::vector<Row> rows = {
        {PumpType::SingleLine, kAbove, kBelow, 1},
        {PumpType::SingleLine, kRight, kLeft, 0},
        // The crossing follows the water although both states let it through.
        {PumpType::DoubleLine, kBelow, kAbove, 1},
        {PumpType::DoubleLine, kLeft, kRight, 0},
        {PumpType::SingleCurve, kAbove, kRight, 0},
        {PumpType::SingleCurve, kAbove, kLeft, 3},
        {PumpType::SingleCurve, kBelow, kRight, 1},
        {PumpType::SingleCurve, kBelow, kLeft, 2},
        {PumpType::SingleCurve, kLeft, kBelow, 2},
        {PumpType::SingleCurve, kLeft, kAbove, 3},
        {PumpType::SingleCurve, kRight, kBelow, 1},
        {PumpType::SingleCurve, kRight, kAbove, 0},
        {PumpType::DoubleCurve, kAbove, kRight, 0},
        {PumpType::DoubleCurve, kAbove, kLeft, 1},
        {PumpType::DoubleCurve, kBelow, kRight, 1},
        {PumpType::DoubleCurve, kBelow, kLeft, 0},
        {PumpType::DoubleCurve, kLeft, kBelow, 0},
        {PumpType::DoubleCurve, kLeft, kAbove, 1},
        {PumpType::DoubleCurve, kRight, kBelow, 1},
        {PumpType::DoubleCurve, kRight, kAbove, 0},
        // Equal numbers where the table compares them: left as it was.
        {PumpType::SingleCurve, kAbove, kBelow, std::nullopt},
        {PumpType::DoubleCurve, kLeft, kRight, std::nullopt},
        {PumpType::SingleCurve, kAt, kRight, std::nullopt},
        {PumpType::SingleLine, kAt, kRight, std::nullopt},
        // The source and the sink are never changed.
        {PumpType::StartPump, kAbove, kRight, std::nullopt},
        {PumpType::EndPump, kAbove, kRight, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WinRotateStateFor(row.fore, row.type, kAt, row.next), row.state)
            << "kind " << static_cast<int>(row.type) << " from (" << row.fore.row << "," << row.fore.column << ") to ("
            << row.next.row << "," << row.next.column << ")";
    }
    EXPECT_EQ(CompareWinState(kAbove, PumpType::SingleCurve, kAt, kBelow, 2), 2);
    EXPECT_EQ(CompareWinState(kAbove, PumpType::SingleCurve, kAt, kRight, 2), 0);
}

TEST(WinRotation, StandardTapsShare)
{
    struct Row {
        PumpType type;
        int32_t current;
        int32_t win;
        int64_t taps;
    };
    const std::vector<Row> rows = {
        // The elbow only turns forward: 1 to 0 goes round through 2 and 3.
        {PumpType::SingleCurve, 1, 0, 3},
        {PumpType::SingleCurve, 3, 0, 1},
        {PumpType::SingleCurve, 0, 3, 3},
        {PumpType::SingleCurve, 2, 2, 0},
        {PumpType::SingleLine, 1, 0, 1},
        {PumpType::SingleLine, 0, 0, 0},
        {PumpType::DoubleLine, 0, 1, 1},
        {PumpType::DoubleCurve, 1, 0, 1},
        // A two-state pipe stored in state 2 or 3 taps to 0 first, then to 1.
        {PumpType::SingleLine, 2, 0, 1},
        {PumpType::SingleLine, 2, 1, 2},
        {PumpType::SingleLine, 3, 0, 1},
        {PumpType::SingleLine, 3, 1, 2},
        {PumpType::DoubleLine, 3, 0, 1},
        {PumpType::DoubleLine, 3, 1, 2},
        {PumpType::DoubleLine, 2, 0, 1},
        {PumpType::DoubleCurve, 2, 1, 2},
        {PumpType::SingleLine, 2147483647, 0, 1},
        {PumpType::DoubleCurve, -2147483648, 1, 2},
        // An elbow outside 0 to 3 never turns, and keeps the distance it always counted.
        {PumpType::SingleCurve, 5, 0, 3},
        // Every 32-bit state loads, and none makes the sums overflow.
        {PumpType::SingleCurve, -2147483648, 3, 2147483651},
        {PumpType::SingleCurve, 2147483647, 0, 1},
        {PumpType::StartPump, 2, 0, 0},
        {PumpType::EndPump, 1, 3, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetStandareClicksShare(row.type, row.current, row.win), row.taps)
            << "kind " << static_cast<int>(row.type) << " " << row.current << " -> " << row.win;
    }
}

TEST(WinRotation, StandardTapsStopAtTheLargestCount)
{
    EXPECT_EQ(AddStandareClicks(5, 3), 8);
    EXPECT_EQ(AddStandareClicks(2147483646, 1), 2147483647);
    EXPECT_EQ(AddStandareClicks(2147483647, 2147483651), 2147483647);
    // Two elbows stored at the least state there is, both on the route.
    const TargetRoute route = RouteSearch().Run(BoardFromPicture(R"(S> L-2147483648 .
                                                                    .  L-2147483648 E)"));
    ASSERT_TRUE(route.m_found);
    EXPECT_EQ(route.m_standareClicks, 2147483647);
}

TEST(RouteEnumeration, StraightChainIsPathOne)
{
    const SearchBoard board = BoardFromPicture("S> I1 E");
    const RouteEnumeration search(board);
    EXPECT_EQ(StepsOf(search, {0, 0}, 1), (std::vector<int32_t>{1}));
    EXPECT_EQ(StepsOf(search, {0, 1}, 1), (std::vector<int32_t>{2}));
    EXPECT_EQ(StepsOf(search, {0, 2}, 1), (std::vector<int32_t>{3}));
    EXPECT_EQ(search.GetEndPumpShortPath(), 1);

    const TargetRoute route = search.ChosenRoute();
    ASSERT_TRUE(route.m_found);
    EXPECT_EQ(route.m_route, Cells({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(route.m_winRotateStates, (std::vector<std::optional<int32_t>>{std::nullopt, 0, std::nullopt}));
    EXPECT_EQ(route.m_winPumpsCount, 1);
    EXPECT_EQ(route.m_standareClicks, 1);
}

TEST(RouteEnumeration, NewPathCopiesTheRouteAndSkipsAStep)
{
    // Path 1 takes the elbow's first way down into the straight and off the
    // board; path 2 takes the second way up into the sink.
    const SearchBoard board = BoardFromPicture(R"(
        .  E  .
        S> L0 .
        .  I0 .
    )");
    const RouteEnumeration search(board);
    EXPECT_EQ(search.PathCount(), 2);
    EXPECT_EQ(StepsOf(search, {1, 0}, 1), (std::vector<int32_t>{1}));
    EXPECT_EQ(StepsOf(search, {1, 1}, 1), (std::vector<int32_t>{2}));
    EXPECT_EQ(StepsOf(search, {2, 1}, 1), (std::vector<int32_t>{3}));
    EXPECT_EQ(StepsOf(search, {1, 0}, 2), (std::vector<int32_t>{0}));
    EXPECT_EQ(StepsOf(search, {1, 1}, 2), (std::vector<int32_t>{1}));
    // Step 2 is never used on path 2.
    EXPECT_EQ(StepsOf(search, {0, 1}, 2), (std::vector<int32_t>{3}));
    EXPECT_EQ(SinkPaths(search), (std::vector<int32_t>{2}));
    EXPECT_EQ(search.RecordAt({1, 1})->mPath, (std::vector<int32_t>{1, 2}));

    const TargetRoute route = search.ChosenRoute();
    EXPECT_EQ(route.m_route, Cells({{1, 0}, {1, 1}, {0, 1}}));
    // Entered from the left, leaving upwards: Top+Left, state 3, three taps from 0.
    EXPECT_EQ(route.m_winRotateStates[1], 3);
    EXPECT_EQ(route.m_standareClicks, 3);
    EXPECT_EQ(route.m_winPumpsCount, 1);
}

TEST(RouteEnumeration, CrossingPassedTwiceIsListedTwice)
{
    // Up through the crossing, round the three elbows, and left through it again.
    const SearchBoard board = BoardFromPicture(R"(
        .  L0 L0
        E  X0 L0
        .  S^ .
    )");
    const RouteEnumeration search(board);
    ASSERT_EQ(SinkPaths(search), (std::vector<int32_t>{2}));
    EXPECT_EQ(StepsOf(search, {1, 1}, 2), (std::vector<int32_t>{1, 6}));

    const TargetRoute route = search.ChosenRoute();
    EXPECT_EQ(route.m_route, Cells({{2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}));
    EXPECT_EQ(route.m_winRotateStates,
        (std::vector<std::optional<int32_t>>{std::nullopt, 1, 1, 2, 3, 0, std::nullopt}));
    // The later crossing's state stands on the piece.
    EXPECT_EQ(route.CellWinRotateState({1, 1}), 0);
    EXPECT_EQ(route.m_winPumpsCount, 5);
    // Crossing: 1 for the vertical pass, 0 for the horizontal one; elbows 1 + 2 + 3.
    EXPECT_EQ(route.m_standareClicks, 7);
}

TEST(RouteEnumeration, DoubleElbowPassedTwiceKeepsItsState)
{
    // The double elbow is crossed twice on both routes that reach the sink:
    // path 3 in state 0 (left to bottom, then top to right) and path 9 in
    // state 1 (left to top, then bottom to right); the crossing twice too.
    const SearchBoard board = BoardFromPicture(R"(
        .  L0 L0 .
        S> Z0 X0 E
        .  L0 L0 .
    )");
    const RouteEnumeration search(board);
    EXPECT_EQ(SinkPaths(search), (std::vector<int32_t>{3, 9}));
    EXPECT_EQ(search.PathCount(), 11);
    EXPECT_EQ(search.GetEndPumpShortPath(), 3);

    const TargetRoute first = search.FindPathPipes(3);
    EXPECT_EQ(first.m_route, Cells({{1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(first.m_winRotateStates[1], 0);
    EXPECT_EQ(first.m_winRotateStates[7], 0);

    const TargetRoute second = search.FindPathPipes(9);
    EXPECT_EQ(second.m_route, Cells({{1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(second.m_winRotateStates[1], 1);
    EXPECT_EQ(second.m_winRotateStates[7], 1);

    // Every counter is back at rest once the search has unwound.
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t column = 0; column < board.Columns(); ++column) {
            if (const PumpSearchRecord* record = search.RecordAt({row, column})) {
                EXPECT_EQ(record->m_rotateVisitedCount, 0);
                EXPECT_EQ(record->m_secondVisitCount, 0);
                EXPECT_EQ(record->m_visitedRotateState, 0);
            }
        }
    }
}

TEST(RouteEnumeration, MixedStatesOnADoubleElbowAreNeverRecorded)
{
    // The only way to the sink crosses (2,1) left-top then top-right and
    // (1,1) bottom-left then right-bottom: each double elbow in both states.
    const SearchBoard board = BoardFromPicture(R"(
        L0 I0 Z0 .
        Z0 Z0 L0 I0
        S> Z0 X0 E
    )");
    const RouteEnumeration search(board);
    EXPECT_FALSE(search.IsCapped());
    EXPECT_TRUE(SinkPaths(search).empty());
    EXPECT_FALSE(search.GetEndPumpShortPath());
    EXPECT_FALSE(search.ChosenRoute().m_found);
}

TEST(RouteEnumeration, PathOneCountsOneMoveLess)
{
    // Path 1 runs up and round in 5 moves. Every other path's step numbers skip
    // one, so it needs at least two moves fewer to win; one fewer cannot happen,
    // as every move changes row + column by one.
    const SearchBoard fiveAndFive = BoardFromPicture(R"(
        L0 I0 E  L0
        Z0 Z0 X0 L0
        I0 S^ L0 L0
    )");
    const RouteEnumeration tie(fiveAndFive);
    ASSERT_FALSE(tie.IsCapped());
    ASSERT_GE(SinkPaths(tie).size(), 2u);
    EXPECT_EQ(SinkPaths(tie).front(), 1);
    EXPECT_EQ(StepsOf(tie, {0, 2}, 1), (std::vector<int32_t>{6}));
    // The other five-move route: up through (1,3) and (0,3), length 7 - 0 - 1.
    bool fiveMoveRival = false;
    for (const int32_t path : SinkPaths(tie)) {
        if (path != 1 && StepsOf(tie, {0, 2}, path) == std::vector<int32_t>{6} && StepsOf(tie, {2, 1}, path) == std::vector<int32_t>{0})
            fiveMoveRival = true;
    }
    EXPECT_TRUE(fiveMoveRival);
    EXPECT_EQ(tie.GetEndPumpShortPath(), 1);
    const TargetRoute kept = tie.ChosenRoute();
    EXPECT_EQ(kept.m_route, Cells({{2, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(kept.m_winRotateStates, (std::vector<std::optional<int32_t>>{std::nullopt, 0, 0, 1, 0, std::nullopt}));
    EXPECT_EQ(kept.m_standareClicks, 1);
    EXPECT_EQ(kept.m_winPumpsCount, 4);

    // With an elbow at (1,2), path 7 reaches the sink in 3 moves (length 4) and wins.
    SearchBoard threeMoves = fiveAndFive;
    threeMoves.Set({1, 2}, SearchCell{PumpType::SingleCurve, 0});
    threeMoves.Clear({0, 3});
    threeMoves.Clear({1, 3});
    const RouteEnumeration shorter(threeMoves);
    EXPECT_EQ(SinkPaths(shorter), (std::vector<int32_t>{1, 7}));
    EXPECT_EQ(shorter.GetEndPumpShortPath(), 7);
    const TargetRoute won = shorter.ChosenRoute();
    EXPECT_EQ(won.m_route, Cells({{2, 1}, {1, 1}, {1, 2}, {0, 2}}));
    EXPECT_EQ(won.m_standareClicks, 1 + 3);
    EXPECT_EQ(won.m_winPumpsCount, 2);
}

TEST(RouteEnumeration, SinkTakesWaterFromAnySide)
{
    // One picture per side the water enters the sink through; its rotation never matters.
    const std::vector<const char*> pictures = {
        "Sv\nI0\nE3",          // from the top
        "E1 I0 S<",            // from the right
        "E2\nI1\nS^",          // from the bottom
        "S> I1 E0",            // from the left
    };
    for (const char* picture : pictures) {
        const SearchBoard board = BoardFromPicture(picture);
        const TargetRoute route = RouteEnumeration(board).ChosenRoute();
        EXPECT_TRUE(route.m_found) << picture;
        EXPECT_EQ(route.m_route.size(), 3u) << picture;
    }
}

TEST(RouteEnumeration, BoardsWithoutARoute)
{
    struct Case {
        const char* why;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {"source opens off the board", "S^ I0 E"},
        {"source state outside 0-3 has no opening", "S4 I0 E"},
        {"a blank cell in the way", "S> . E"},
        {"water never flows back into the source", "L0 L0 .\nL0 S^ E"},
        {"no sink", "S> I0 I0"},
        {"no source", "I0 I0 E"},
        // With a crossing at (1,1) the loop would come back down into the sink.
        {"a straight is passed once only", ". L0 L0\nS> I0 L0\n. E .\n"},
    };
    for (const Case& c : cases) {
        const RouteEnumeration search(BoardFromPicture(c.picture));
        const TargetRoute route = search.ChosenRoute();
        EXPECT_FALSE(route.m_found) << c.why;
        EXPECT_TRUE(route.m_route.empty()) << c.why;
        EXPECT_TRUE(route.m_isChose.empty()) << c.why;
    }
}

TEST(RouteEnumeration, SinkNextToSource)
{
    const TargetRoute route = RouteEnumeration(BoardFromPicture("L0 S> E\n.  I0 .")).ChosenRoute();
    ASSERT_TRUE(route.m_found);
    EXPECT_EQ(route.m_route, Cells({{0, 1}, {0, 2}}));
    EXPECT_EQ(route.m_winPumpsCount, 0);
    EXPECT_EQ(route.m_standareClicks, 0);
    EXPECT_TRUE(route.IsChose({0, 1}));
    EXPECT_FALSE(route.IsChose({0, 0}));
    EXPECT_FALSE(route.IsChose({1, 1}));
    EXPECT_FALSE(route.IsChose({1, 0}));
}

TEST(RouteEnumeration, LastSourceAndSinkInBoardOrderCount)
{
    // The first sink in board order ends routes like a wall; the search weighs only the last one.
    const SearchBoard board = BoardFromPicture(R"(
        S> I0 E
        S> I0 E
    )");
    const RouteEnumeration search(board);
    EXPECT_EQ(search.StartPumpCell(), (BoardCell{1, 0}));
    EXPECT_EQ(search.EndPumpCell(), (BoardCell{1, 2}));
    const TargetRoute route = search.ChosenRoute();
    EXPECT_EQ(route.m_route, Cells({{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_FALSE(route.IsChose({0, 0}));
    EXPECT_FALSE(route.IsChose({0, 2}));
}

TEST(RouteEnumeration, MarksChosenPiecesOnly)
{
    const SearchBoard board = BoardFromPicture(R"(
        .  E  X0
        S> L2 I1
        L3 I0 .
    )");
    const TargetRoute route = RouteEnumeration(board).ChosenRoute();
    ASSERT_EQ(route.m_route, Cells({{1, 0}, {1, 1}, {0, 1}}));
    const std::vector<bool> expected = {
        false, true, false,
        true, true, false,
        false, false, false,
    };
    EXPECT_EQ(route.m_isChose, expected);
    EXPECT_EQ(route.CellWinRotateState({1, 1}), 3);
    EXPECT_EQ(route.CellWinRotateState({1, 2}), std::nullopt);
    // Elbow from 2 to 3: one tap.
    EXPECT_EQ(route.m_standareClicks, 1);
}

TEST(RouteEnumeration, EveryRouteToTheSinkCanBeBuilt)
{
    // GetNextEndWinPath cycles through these; each is a connected route from the source to the sink.
    const SearchBoard board = BoardFromPicture(R"(
        S> L0 L0 L0
        L0 Z0 Z0 L0
        L0 Z0 X0 L0
        L0 L0 L0 E
    )");
    const RouteEnumeration search(board);
    ASSERT_FALSE(search.IsCapped());
    ASSERT_GT(SinkPaths(search).size(), 3u);
    for (const int32_t path : SinkPaths(search)) {
        const TargetRoute route = search.FindPathPipes(path);
        ASSERT_TRUE(route.m_found) << "path " << path;
        EXPECT_EQ(route.m_route.front(), (BoardCell{0, 0}));
        EXPECT_EQ(route.m_route.back(), (BoardCell{3, 3}));
        for (size_t i = 1; i < route.m_route.size(); ++i) {
            const BoardCell a = route.m_route[i - 1];
            const BoardCell b = route.m_route[i];
            EXPECT_EQ(std::abs(a.row - b.row) + std::abs(a.column - b.column), 1) << "path " << path << " entry " << i;
        }
        // The sink's step is the route's length on every path: path 1 starts
        // at 1, the others start at 0 and skip one number.
        EXPECT_EQ(StepsOf(search, {3, 3}, path).front(), static_cast<int32_t>(route.m_route.size())) << "path " << path;
        EXPECT_EQ(StepsOf(search, {0, 0}, path).front(), path == 1 ? 1 : 0) << "path " << path;
    }
    // A path that died on the way builds nothing.
    for (int32_t path = 1; path <= search.PathCount(); ++path) {
        if (StepsOf(search, {3, 3}, path).empty()) {
            EXPECT_FALSE(search.FindPathPipes(path).m_found) << "path " << path;
            break;
        }
    }
    EXPECT_FALSE(search.FindPathPipes(search.PathCount() + 1).m_found);
}

TEST(RouteEnumeration, CapStopsTheSearch)
{
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t column = 0; column < board.Columns(); ++column)
            board.Set({row, column}, SearchCell{PumpType::DoubleCurve, 0});
    }
    board.Set({0, 0}, SearchCell{PumpType::StartPump, 3});
    board.Set({7, 5}, SearchCell{PumpType::EndPump, 0});

    const RouteEnumeration byPaths(board, EnumerationCap{500, 0});
    EXPECT_TRUE(byPaths.IsCapped());
    EXPECT_EQ(byPaths.PathCount(), 500);

    const RouteEnumeration bySteps(board, EnumerationCap{0, 2000});
    EXPECT_TRUE(bySteps.IsCapped());
    EXPECT_EQ(bySteps.StepCount(), 2000);

    // What was found before the cap still builds.
    const RouteEnumeration capped(board, EnumerationCap{20'000, 0});
    ASSERT_FALSE(SinkPaths(capped).empty());
    EXPECT_TRUE(capped.FindPathPipes(SinkPaths(capped).front()).m_found);

    const RouteEnumeration small(BoardFromPicture("S> I0 E"), EnumerationCap::ForGame());
    EXPECT_FALSE(small.IsCapped());
}

TEST(RouteEnumeration, BlankKindReadsAsEmpty)
{
    SearchBoard board = BoardFromPicture("S> I0 E");
    board.Set({0, 1}, SearchCell{PumpType::None, 0});
    EXPECT_FALSE(board.At({0, 1}));
    EXPECT_FALSE(RouteEnumeration(board).ChosenRoute().m_found) << PictureOf(board);
}

} // namespace
} // namespace Rillway
