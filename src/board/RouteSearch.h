// The search the game runs after each level load: the route the full enumeration would choose, found without enumerating.
#pragma once

#include "board/RouteGraph.h"
#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <algorithm>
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
// This search first closes the ways into states no route can pass: every
// route passes the states that dominate the sink, so where those take all
// the passes a piece has, its other states are out. It then walks path 1
// directly and makes one pass over the other paths in the enumeration's
// order, under the same visit limits and double-elbow rule. It keeps the best
// route so far, takes a later one only when it is strictly shorter, and stops
// at one no route can beat. It cuts only branches that hold no route within
// the move budget:
// - by the distance to the sink over the pieces the route has not used up,
//   as if they could be passed any number of times. That is a breadth-first
//   pass from the sink, but a route takes away a piece or two at each step,
//   so an earlier pass on the same route still gives lower bounds further
//   down, and walking its distances to the sink over what is still free
//   proves them exact. A new pass is made only where that walk is broken;
// - by a short look forward, for a route that has closed itself in;
// - by the pieces every way on would pass more often than they may still be
//   passed, such as a straight that every way to the sink crosses twice;
// - by dead ends it remembers, with the used pieces that made them dead and
//   the largest budget they hold no route under.
// Where the way a distance was proven on is itself a route, the budget
// shrinks to it at once.
// It never enters a piece the enumeration would not, so it is never slower
// than the enumeration by more than a constant, and on the boards the
// enumeration cannot finish it still does.
//
// Reusable: one instance keeps its buffers between boards.
class RouteSearch : RouteGraph {
public:
    TargetRoute Run(const SearchBoard& pBoard);

    // Pieces entered by the last Run, for the benchmark.
    int64_t LastNodeCount() const { return m_nodeCount; }

private:
    static constexpr int32_t kUnreachable = 1 << 20;
    static constexpr size_t kDeadEndsPerState = 8;
    // A route closed in has a few states left in reach; more, and it is likely not closed in.
    static constexpr size_t kProbeStates = 24;
    // Pieces weighed together, each passed too often by the way round the
    // ones before: as many as their pass counts, 0 to what each may still be
    // passed, have this many combinations or fewer.
    static constexpr size_t kLimitedCounts = 16;
    // Each piece adds two counts or more, so this many pieces at most.
    static constexpr size_t kLimitedPieces = 4;
    static constexpr size_t kNoCounts = kLimitedCounts;
    static_assert(kLimitedCounts < (size_t{1} << (kLimitedPieces + 1)) && kLimitedCounts <= 32);

    // One breadth-first pass from the sink: the distances it found, where it
    // stopped (every state nearer has its distance, every state nearer by one
    // had its ways in looked at; kUnreachable when it ran out), and the used
    // pieces it ran into.
    struct Labels {
        std::vector<int32_t> m_distances;
        int32_t m_complete = 0;
        uint64_t m_frontier = 0;
    };
    // What the latest pass says of the moves from a state: at least m_moves,
    // exactly when m_exact.
    struct Walk {
        int32_t m_moves = 0;
        bool m_exact = false;
    };

    // Why a subtree held no route: the used pieces it ran into, as bits, and
    // the largest m_bound under which it would still hold none.
    struct Blame {
        uint64_t m_cells = 0;
        int32_t m_bound = kUnreachable;
        void Bound(int32_t pBound) { m_bound = std::min(m_bound, pBound); }
    };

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
    // Per state, the latest dead ends met there, the oldest replaced first;
    // those of an earlier board are told apart by their run.
    struct DeadEnds {
        std::array<DeadEnd, kDeadEndsPerState> m_entries{};
        uint8_t m_next = 0;
        uint64_t m_run = 0;
    };
    // A way round a piece passed too often, and the pieces it passes no more
    // than they may be passed.
    struct Witness {
        std::vector<int32_t> m_states;
        std::vector<size_t> m_cells;
    };

    void ComputeDistances();
    bool ReserveDominatorPasses(bool& pBlocked);
    bool WalkPath1();
    void ResetRoute();
    bool Descend(int32_t pState, int32_t pMoves, bool pTookSecond, Blame& pBlame);
    bool Follow(int32_t pNext, int32_t pMoves, bool pTookSecond, Blame& pBlame);
    bool CutHere(int32_t pState, int32_t pMoves, bool pTookSecond, Blame& pBlame);
    bool IsRouteOn(const std::vector<int32_t>& pPath, bool pTookSecond);
    void ShortenBound(const std::vector<int32_t>& pPath, int32_t pMoves, bool pTookSecond);
    int32_t RemainingMoves(int32_t pState, int32_t pLimit, uint64_t& pFrontier);
    int32_t LabelFromSink(int32_t pState, int32_t pLimit);
    Walk WalkLabels(int32_t pState, uint64_t& pFrontier);
    int32_t SealedOff(int32_t pState, int32_t pLimit, uint64_t& pFrontier);
    bool OverusedPiecesBlock(size_t pFirst, int32_t pMoves, bool pTookSecond, uint64_t& pFrontier);
    int32_t OverusedPiece(const std::vector<int32_t>& pPath, size_t pFrom);
    bool WitnessHolds(const Witness& pWitness, size_t pCell);
    bool FloodWithin(uint64_t& pFrontier);
    uint32_t NextProbeEpoch();
    int32_t PassesLeft(size_t pCell) const;
    bool WayOpen(int32_t pState, int32_t pWay) const;
    bool CellFree(int32_t pState) const;
    bool Usable(int32_t pState, int32_t pWay) const;
    uint64_t CellBit(size_t pCell) const { return m_useDeadEnds ? uint64_t{1} << pCell : 0; }
    const DeadEnd* FindDeadEnd(int32_t pState, int32_t pBudget, bool pTookSecond) const;
    void RememberDeadEnd(int32_t pState, int32_t pBudget, bool pTookSecond, uint64_t pDepends, uint64_t pOnce,
        uint64_t pTwice, uint64_t pStateOne);
    void MarkPassed(size_t pCell, int8_t pState);
    void UnmarkPassed(size_t pCell, int8_t pState, int8_t pPreviousState);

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
    std::vector<DeadEnds> m_deadEnds;
    uint64_t m_run = 0;

    std::vector<int32_t> m_found;
    std::vector<int32_t> m_path1;
    bool m_haveFound = false;
    int32_t m_foundCount = 0;
    // A route is taken only with at most m_bound moves.
    int32_t m_bound = 0;
    // No route has fewer moves than this, so one with this many ends the search.
    int32_t m_provenLower = 0;
    int64_t m_nodeCount = 0;

    // The breadth-first passes made on the route being followed, the latest
    // last; m_labelDepth of them are in use.
    std::vector<Labels> m_labels;
    size_t m_labelDepth = 0;
    std::vector<int32_t> m_bfsQueue;
    // The way to the sink the moves left were last proven on, without the sink.
    std::vector<int32_t> m_onPath;

    // Scratch of the forward looks: for a route closed in, and for a piece passed too often.
    std::vector<int32_t> m_probeQueue;
    std::vector<int32_t> m_probeDepth;
    std::vector<uint32_t> m_probeMark;
    uint32_t m_probeEpoch = 0;
    std::vector<int32_t> m_pathVisits;
    std::vector<int8_t> m_pathWays;
    std::vector<bool> m_dominates;
    // Scratch of the flood that counts passes of a few pieces: a state with
    // the counts as state * kLimitedCounts + counts.
    std::vector<size_t> m_limitedCells;
    std::vector<int32_t> m_limitIndex;
    std::array<std::array<size_t, kLimitedPieces>, kLimitedCounts> m_countsAfter{};
    std::array<uint32_t, kLimitedCounts> m_countsBelow{};
    std::vector<uint32_t> m_reachedCounts;
    std::vector<size_t> m_productParent;
    std::vector<std::vector<size_t>> m_productBuckets;
    std::vector<int32_t> m_detour;
    // Per piece, the last way round found when it was passed too often; and
    // the last few found for any piece.
    std::vector<Witness> m_witnesses;
    std::array<Witness, 8> m_recentWitnesses;
    size_t m_nextRecent = 0;
};

} // namespace Rillway
