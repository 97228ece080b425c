// The solver's target-route search: the enumeration's own walk, keeping only the route in hand.
#include "generation/SolverRouteSearch.h"

#include <algorithm>

namespace Rillway {

void SolverRouteSearch::ComputeDistances()
{
    // Breadth-first distances to the sink as if every piece could be passed
    // any number of times in any state: a bound that never overshoots.
    const size_t states = m_ways.size();
    std::vector<std::array<int32_t, 2>>& from = m_from;
    std::vector<uint8_t>& fromCount = m_fromCount;
    from.assign(states, {kDead, kDead});
    fromCount.assign(states, 0);
    m_distance.assign(states, kUnreachable);
    m_queue.clear();
    for (size_t state = 0; state < states; ++state) {
        for (const int32_t next : m_ways[state]) {
            if (next == kSink) {
                if (m_distance[state] == kUnreachable) {
                    m_distance[state] = 1;
                    m_queue.push_back(static_cast<int32_t>(state));
                }
            } else if (next >= 0) {
                // Two at most: of the neighbour the water comes from, one
                // entry per way for a straight, two for the turning kinds.
                uint8_t& count = fromCount[static_cast<size_t>(next)];
                from[static_cast<size_t>(next)][count++] = static_cast<int32_t>(state);
            }
        }
    }
    for (size_t head = 0; head < m_queue.size(); ++head) {
        const int32_t state = m_queue[head];
        const int32_t distance = m_distance[static_cast<size_t>(state)] + 1;
        for (uint8_t i = 0; i < fromCount[static_cast<size_t>(state)]; ++i) {
            const size_t previous = static_cast<size_t>(from[static_cast<size_t>(state)][i]);
            if (m_distance[previous] == kUnreachable) {
                m_distance[previous] = distance;
                m_queue.push_back(static_cast<int32_t>(previous));
            }
        }
    }
}

bool SolverRouteSearch::WalkPath1()
{
    // Path 1 takes every first way, a double elbow crossed again included
    // (its state-0 crossing is still open then), so it is a single route.
    m_path1.clear();
    std::fill(m_passes.begin(), m_passes.end(), uint8_t{0});
    int32_t state = m_firstState;
    while (state >= 0) {
        const size_t cell = static_cast<size_t>(state / 4);
        if (m_passes[cell] >= PassLimit(cell))
            break;
        ++m_passes[cell];
        m_path1.push_back(state / 4);
        state = m_ways[static_cast<size_t>(state)][0];
    }
    std::fill(m_passes.begin(), m_passes.end(), uint8_t{0});
    if (state != kSink)
        return false;
    m_path1.push_back(m_sinkCell);
    return true;
}

bool SolverRouteSearch::MayReachFreshDoubleElbow(int32_t pState)
{
    if (m_freshCount == 0)
        return false;
    // Every piece the branch could enter, with each piece taken in both ways
    // and the used-up ones left out: more than the branch can really do.
    if (++m_epoch == 0) {
        std::fill(m_mark.begin(), m_mark.end(), 0u);
        m_epoch = 1;
    }
    m_queue.clear();
    m_queue.push_back(pState);
    m_mark[static_cast<size_t>(pState)] = m_epoch;
    for (size_t head = 0; head < m_queue.size(); ++head) {
        const int32_t state = m_queue[head];
        const size_t cell = static_cast<size_t>(state / 4);
        // A piece passed as often as it may be turns the water back unchanged.
        if (m_passes[cell] >= PassLimit(cell))
            continue;
        if (m_visitedRotateState[cell] == 1)
            return true;
        for (const int32_t next : m_ways[static_cast<size_t>(state)]) {
            if (next >= 0 && m_mark[static_cast<size_t>(next)] != m_epoch) {
                m_mark[static_cast<size_t>(next)] = m_epoch;
                m_queue.push_back(next);
            }
        }
    }
    return false;
}

void SolverRouteSearch::SetVisitedRotateState(size_t pCell, uint8_t pState)
{
    m_freshCount += (pState == 1) - (m_visitedRotateState[pCell] == 1);
    m_visitedRotateState[pCell] = pState;
}

bool SolverRouteSearch::Follow(int32_t pNext, int32_t pMoves, bool pOnPath1)
{
    if (pNext == kSink) {
        // Path 1 was weighed before the walk.
        if (pOnPath1)
            return false;
        const int32_t length = pMoves + 1;
        if (length >= m_bestLength)
            return false;
        m_bestLength = length;
        m_found = m_stack;
        m_found.push_back(m_sinkCell);
        m_haveFound = true;
        return length <= m_leastLength;
    }
    if (pNext < 0)
        return false;
    // Any route on from here but path 1 has at least this length.
    const int32_t least = pMoves + m_distance[static_cast<size_t>(pNext)] + 1;
    if (least >= m_bestLength && !MayReachFreshDoubleElbow(pNext))
        return false;
    return Descend(pNext, pMoves, pOnPath1);
}

bool SolverRouteSearch::Descend(int32_t pState, int32_t pMoves, bool pOnPath1)
{
    const size_t cell = static_cast<size_t>(pState / 4);
    const Role role = m_roles[cell];
    if (m_passes[cell] >= PassLimit(cell))
        return false;
    ++m_nodeCount;
    ++m_passes[cell];
    m_stack.push_back(pState / 4);
    const std::array<int32_t, 2>& ways = m_ways[static_cast<size_t>(pState)];
    bool stop = false;
    switch (role) {
    case Role::Straight:
    case Role::Crossing:
        stop = Follow(ways[0], pMoves + 1, pOnPath1);
        break;
    case Role::Elbow:
        stop = Follow(ways[0], pMoves + 1, pOnPath1) || Follow(ways[1], pMoves + 1, false);
        break;
    case Role::DoubleElbow:
        if (m_visitedRotateState[cell] == 0) {
            ++m_rotateVisitedCount[cell];
            stop = Follow(ways[0], pMoves + 1, pOnPath1);
            --m_rotateVisitedCount[cell];
        }
        if (stop)
            break;
        if (m_rotateVisitedCount[cell] == 0) {
            // State 1 on a new path, then forgotten, as the solver does.
            SetVisitedRotateState(cell, 1);
            stop = Follow(ways[1], pMoves + 1, false);
            SetVisitedRotateState(cell, 0);
        } else if (m_visitedRotateState[cell] == 1) {
            // Unreachable, as in the enumeration; kept so the two stay the same walk.
            stop = Follow(ways[1], pMoves + 1, pOnPath1);
            SetVisitedRotateState(cell, 0);
        }
        break;
    case Role::Dead:
    case Role::Sink:
        break;
    }
    --m_passes[cell];
    m_stack.pop_back();
    return stop;
}

TargetRoute SolverRouteSearch::Run(const SearchBoard& pBoard)
{
    m_nodeCount = 0;
    m_startCompareIndex = 0;
    m_endCompareIndex = 0;
    Prepare(pBoard);
    if (m_sourceCell == kDead || m_sinkCell == kDead || m_firstState == kDead)
        return {};
    if (m_firstState == kSink) {
        m_startCompareIndex = 1;
        m_endCompareIndex = 2;
        m_path1.assign(1, m_sinkCell);
        return Build(pBoard, m_path1);
    }
    ComputeDistances();
    if (m_distance[static_cast<size_t>(m_firstState)] >= kUnreachable)
        return {};

    const size_t cells = m_roles.size();
    m_passes.assign(cells, 0);
    m_rotateVisitedCount.assign(cells, 0);
    m_visitedRotateState.assign(cells, 0);
    m_freshCount = 0;
    m_stack.clear();
    m_mark.assign(m_ways.size(), 0u);
    m_epoch = 0;

    const bool path1Reaches = WalkPath1();
    const int32_t path1Moves = path1Reaches ? static_cast<int32_t>(m_path1.size()) : 0;
    m_bestLength = path1Reaches ? path1Moves : kUnreachable;
    m_leastLength = 2 + m_distance[static_cast<size_t>(m_firstState)];
    m_haveFound = false;
    if (m_leastLength < m_bestLength)
        Descend(m_firstState, 1, true);

    const std::vector<int32_t>& chosen = m_haveFound ? m_found : m_path1;
    if (!m_haveFound && !path1Reaches)
        return {};
    // Steps run on from the source's; any path but 1 skips one number.
    m_startCompareIndex = m_haveFound ? 0 : 1;
    m_endCompareIndex = static_cast<int32_t>(chosen.size()) + 1;
    return Build(pBoard, chosen);
}

} // namespace Rillway
