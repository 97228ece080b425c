// The solver's search as the loop runs it: the route the solver's rule of RouteEnumeration would choose, found without recording every path.
#pragma once

#include "board/RouteGraph.h"
#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Rillway {

// Gives exactly what RouteEnumeration::ChosenRoute gives under DoubleElbowRule::Solver, on every board.
//
// The enumeration hands out paths in depth-first order, first ways before
// second ways, and keeps the first path of least length, where the length is
// the number of moves on path 1 (every first way) and one more on any other
// path. This search walks the same tree in the same order with the same visit
// limits and the same double-elbow counters, but keeps only the route being
// followed, and leaves out a branch that cannot hold a route shorter than the
// best one so far (the moves made plus the plain distance to the sink).
//
// Leaving a branch out must not change what the rest of the walk sees. The
// solver's double-elbow rule makes that a real condition: a double elbow
// crossed in state 1 takes only state 1 on its next crossing, but once any
// later crossing has come back from its second way, the crossings after it
// take state 0 as well. So a branch that could reach a double elbow in that
// fresh state is walked, not left out, until it has crossed it; whether it
// can is asked of the pieces the route has not used up.
//
// Reusable: one instance keeps its buffers between boards.
class SolverRouteSearch : RouteGraph {
public:
    TargetRoute Run(const SearchBoard& pBoard);

    // m_startCompareIndex and m_endCompareIndex of the chosen path: the source is
    // step 1 on path 1 and step 0 on any other; both 0 when there is no route.
    int32_t StartCompareIndex() const { return m_startCompareIndex; }
    int32_t EndCompareIndex() const { return m_endCompareIndex; }
    // Pieces entered by the last Run, for the benchmark.
    int64_t LastNodeCount() const { return m_nodeCount; }

private:
    static constexpr int32_t kUnreachable = 1 << 20;

    void ComputeDistances();
    bool WalkPath1();
    bool Descend(int32_t pState, int32_t pMoves, bool pOnPath1);
    bool Follow(int32_t pNext, int32_t pMoves, bool pOnPath1);
    bool MayReachFreshDoubleElbow(int32_t pState);
    void SetVisitedRotateState(size_t pCell, uint8_t pState);

    std::vector<int32_t> m_distance;
    // Reverse edges for the distances: the states whose ways lead into each state.
    std::vector<std::array<int32_t, 2>> m_from;
    std::vector<uint8_t> m_fromCount;

    // The route being followed, and the enumeration's counters on its pieces.
    std::vector<uint8_t> m_passes;
    std::vector<int32_t> m_rotateVisitedCount;
    std::vector<uint8_t> m_visitedRotateState;
    // Double elbows with m_visitedRotateState 1 right now.
    int32_t m_freshCount = 0;
    std::vector<int32_t> m_stack;

    std::vector<int32_t> m_path1;
    std::vector<int32_t> m_found;
    bool m_haveFound = false;
    // A later route must be strictly shorter than this.
    int32_t m_bestLength = kUnreachable;
    // No route other than path 1 is shorter than this; one of this length ends the walk.
    int32_t m_leastLength = 0;
    int32_t m_startCompareIndex = 0;
    int32_t m_endCompareIndex = 0;
    int64_t m_nodeCount = 0;

    std::vector<int32_t> m_queue;
    std::vector<uint32_t> m_mark;
    uint32_t m_epoch = 0;
};

} // namespace Rillway
