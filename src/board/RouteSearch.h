// The search the game runs after each level load: the route the full enumeration would choose, found without enumerating.
#pragma once

#include "board/RouteGraph.h"
#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Rillway {

// Gives exactly what RouteEnumeration::ChosenRoute gives, on every board.
//
// The enumeration numbers routes in depth-first order, first ways before
// second ways, and GetEndPumpShortPath keeps the first route of least length,
// where length is the number of moves on path 1 (the route of all first ways)
// and one more than that on every other path. So the choice is path 1 when it
// reaches the sink in M moves, unless another route has at most M - 2 moves;
// then the first such route in depth-first order among those with the fewest
// moves.
//
// This search walks path 1 directly, then explores the enumeration's tree in
// the enumeration's order, under the same visit limits and double-elbow rule,
// and cuts only branches that cannot hold a route within the move budget:
// - first by iterative deepening on the budget, with a lower bound on the
//   moves left (the distance to the sink over the pieces the route has not
//   used up, as if they could be passed any number of times), so the first
//   route found is the choice; on a typical board that takes a few dozen pieces;
// - if that passes a few hundred pieces, by one pass in the enumeration's
//   order that keeps the best route so far, takes a later one only when it is
//   strictly shorter, and remembers dead ends together with the used pieces
//   that made them dead. That pass never enters a piece the enumeration
//   would not, so it is never slower than the enumeration by more than a
//   constant, and on the boards the enumeration cannot finish it still does.
// Near the source both also ask whether some piece would have to be passed
// more often than it may by every way on to the sink (the states that
// dominate the sink); that proves in a few steps that a board has no route
// where the distance alone would let the search wander through all of it.
//
// Reusable: one instance keeps its buffers between boards.
class RouteSearch : RouteGraph {
public:
    // Typical boards settle within a few dozen pieces; the rest go to the exhaustive pass.
    static constexpr int64_t kDeepeningBudget = 256;

    // The budget only moves work between the two passes, never the result; tests vary it.
    explicit RouteSearch(int64_t pDeepeningBudget = kDeepeningBudget) : m_deepeningBudget(pDeepeningBudget) {}

    TargetRoute Run(const SearchBoard& pBoard);

    // Pieces entered by the last Run, for the benchmark.
    int64_t LastNodeCount() const { return m_nodeCount; }

private:
    enum class Mode : uint8_t { Deepening, Exhaustive };
    static constexpr int32_t kUnreachable = 1 << 20;
    static constexpr size_t kDeadEndsPerState = 6;
    // The dominator check costs a few microseconds; it runs near the source,
    // where one proof cuts the largest trees, and only so often per board.
    static constexpr int32_t kBlockCheckDepth = 8;
    static constexpr int32_t kBlockChecks = 16;

    // A subtree that held no route: it holds none again while the pieces in
    // m_cells are used as they were, whatever else is used, with no more moves
    // to spend, and, if it failed with a second way already taken, only then.
    struct DeadEnd {
        uint64_t m_cells = 0;
        uint64_t m_passedOnce = 0;
        uint64_t m_passedTwice = 0;
        uint64_t m_stateOne = 0;
        int32_t m_budget = -1;
        bool m_tookSecond = false;
    };

    void ComputeDistances();
    bool WalkPath1();
    void ResetRoute();
    bool Descend(int32_t pState, int32_t pMoves, bool pTookSecond, uint64_t& pDepends);
    bool Follow(int32_t pNext, int32_t pMoves, bool pTookSecond, uint64_t& pDepends);
    int32_t RemainingLowerBound(int32_t pState);
    bool WayOpen(int32_t pState, int32_t pWay) const;
    bool CellFree(int32_t pState) const;
    bool ProvablyBlocked(int32_t pState);
    bool CutHere(int32_t pState, int32_t pMoves, uint64_t& pDepends);
    const DeadEnd* FindDeadEnd(int32_t pState, int32_t pBudget, bool pTookSecond) const;
    void RememberDeadEnd(int32_t pState, int32_t pBudget, bool pTookSecond, uint64_t pDepends, uint64_t pOnce,
        uint64_t pTwice, uint64_t pStateOne);
    void MarkPassed(size_t pCell, int8_t pState);
    void UnmarkPassed(size_t pCell, int8_t pState, int8_t pPreviousState);

    int64_t m_deepeningBudget = kDeepeningBudget;
    std::vector<int32_t> m_distance;
    // Reverse edges, each as predecessor state * 2 + way.
    std::vector<std::array<int32_t, 2>> m_from;
    std::vector<uint8_t> m_fromCount;
    std::vector<int32_t> m_sinkFeeders;

    // The route being followed.
    std::vector<uint8_t> m_passes;
    std::vector<int8_t> m_usedState;
    std::vector<int32_t> m_stack;
    // The same as bit sets, for the dead ends; only on boards of 64 cells or fewer.
    bool m_useDeadEnds = false;
    uint64_t m_passedOnce = 0;
    uint64_t m_passedTwice = 0;
    uint64_t m_stateOne = 0;
    std::vector<std::array<DeadEnd, kDeadEndsPerState>> m_deadEnds;
    std::vector<uint8_t> m_deadEndNext;

    Mode m_mode = Mode::Deepening;
    std::vector<int32_t> m_found;
    std::vector<int32_t> m_path1;
    bool m_haveFound = false;
    int32_t m_foundCount = 0;
    bool m_budgetSpent = false;
    // A route is taken only with at most m_bound moves.
    int32_t m_bound = 0;
    int32_t m_nextBound = 0;
    // No route has fewer moves than this, so one with this many ends the search.
    int32_t m_provenLower = 0;
    int64_t m_nodeCount = 0;

    std::vector<int32_t> m_bfsDistance;
    std::vector<int32_t> m_bfsQueue;
    std::vector<uint32_t> m_bfsMark;
    uint32_t m_bfsEpoch = 0;

    // Scratch of the dominator check.
    std::vector<int32_t> m_onPath;
    std::vector<int32_t> m_walkStack;
    std::vector<uint32_t> m_walkMark;
    std::vector<int32_t> m_pathPosition;
    std::vector<uint32_t> m_dominatorEpoch;
    std::vector<int32_t> m_dominatorCount;
    uint32_t m_walkEpoch = 0;
    int32_t m_blockChecks = 0;
};

} // namespace Rillway
