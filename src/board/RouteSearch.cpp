// The target-route search: iterative deepening over the enumeration's own tree.
#include "board/RouteSearch.h"

#include <algorithm>

namespace Rillway {

void RouteSearch::ComputeDistances()
{
    const size_t states = m_ways.size();
    m_from.assign(states, {kDead, kDead});
    m_fromCount.assign(states, 0);
    m_sinkFeeders.clear();
    for (size_t state = 0; state < states; ++state) {
        for (int32_t way = 0; way < 2; ++way) {
            const int32_t next = m_ways[state][static_cast<size_t>(way)];
            const int32_t tagged = static_cast<int32_t>(state) * 2 + way;
            if (next == kSink) {
                m_sinkFeeders.push_back(tagged);
            } else if (next >= 0) {
                // Two at most: of the cell the water comes from, one entry per
                // way for a straight, two for the turning kinds.
                uint8_t& count = m_fromCount[static_cast<size_t>(next)];
                m_from[static_cast<size_t>(next)][count++] = tagged;
            }
        }
    }
    // Plain breadth-first distances to the sink, as if every piece could be
    // passed any number of times in any state: a bound that never overshoots.
    m_distance.assign(states, kUnreachable);
    m_bfsQueue.clear();
    for (const int32_t tagged : m_sinkFeeders) {
        const int32_t state = tagged / 2;
        if (m_distance[static_cast<size_t>(state)] == kUnreachable) {
            m_distance[static_cast<size_t>(state)] = 1;
            m_bfsQueue.push_back(state);
        }
    }
    for (size_t head = 0; head < m_bfsQueue.size(); ++head) {
        const int32_t state = m_bfsQueue[head];
        const int32_t distance = m_distance[static_cast<size_t>(state)] + 1;
        for (uint8_t i = 0; i < m_fromCount[static_cast<size_t>(state)]; ++i) {
            const int32_t from = m_from[static_cast<size_t>(state)][i] / 2;
            if (m_distance[static_cast<size_t>(from)] == kUnreachable) {
                m_distance[static_cast<size_t>(from)] = distance;
                m_bfsQueue.push_back(from);
            }
        }
    }
}

int32_t RouteSearch::RemainingLowerBound(int32_t pState)
{
    // The same distances on what the current route leaves free: pieces passed
    // as often as they may be are gone, and a double elbow already crossed
    // keeps the state it was crossed in. The state being left is the origin.
    ++m_bfsEpoch;
    if (m_bfsEpoch == 0) {
        std::fill(m_bfsMark.begin(), m_bfsMark.end(), 0u);
        m_bfsEpoch = 1;
    }
    const auto usable = [this](int32_t pTagged) {
        const int32_t state = pTagged / 2;
        const size_t cell = static_cast<size_t>(state / 4);
        const Role role = m_roles[cell];
        const uint8_t limit = (role == Role::Crossing || role == Role::DoubleElbow) ? 2 : 1;
        if (m_passes[cell] >= limit)
            return false;
        return role != Role::DoubleElbow || m_usedState[cell] < 0 || m_usedState[cell] == pTagged % 2;
    };
    const auto origin = [this, pState](int32_t pTagged) {
        if (pTagged / 2 != pState)
            return false;
        const size_t cell = static_cast<size_t>(pState / 4);
        return m_roles[cell] != Role::DoubleElbow || m_usedState[cell] < 0 || m_usedState[cell] == pTagged % 2;
    };
    m_bfsQueue.clear();
    for (const int32_t tagged : m_sinkFeeders) {
        if (origin(tagged))
            return 1;
        const int32_t state = tagged / 2;
        if (usable(tagged) && m_bfsMark[static_cast<size_t>(state)] != m_bfsEpoch) {
            m_bfsMark[static_cast<size_t>(state)] = m_bfsEpoch;
            m_bfsDistance[static_cast<size_t>(state)] = 1;
            m_bfsQueue.push_back(state);
        }
    }
    for (size_t head = 0; head < m_bfsQueue.size(); ++head) {
        const int32_t state = m_bfsQueue[head];
        const int32_t distance = m_bfsDistance[static_cast<size_t>(state)] + 1;
        for (uint8_t i = 0; i < m_fromCount[static_cast<size_t>(state)]; ++i) {
            const int32_t tagged = m_from[static_cast<size_t>(state)][i];
            if (origin(tagged))
                return distance;
            const int32_t from = tagged / 2;
            if (usable(tagged) && m_bfsMark[static_cast<size_t>(from)] != m_bfsEpoch) {
                m_bfsMark[static_cast<size_t>(from)] = m_bfsEpoch;
                m_bfsDistance[static_cast<size_t>(from)] = distance;
                m_bfsQueue.push_back(from);
            }
        }
    }
    return kUnreachable;
}

bool RouteSearch::WayOpen(int32_t pState, int32_t pWay) const
{
    if (m_ways[static_cast<size_t>(pState)][static_cast<size_t>(pWay)] == kDead)
        return false;
    const size_t cell = static_cast<size_t>(pState / 4);
    return m_roles[cell] != Role::DoubleElbow || m_usedState[cell] < 0 || m_usedState[cell] == pWay;
}

bool RouteSearch::CellFree(int32_t pState) const
{
    const size_t cell = static_cast<size_t>(pState / 4);
    const Role role = m_roles[cell];
    return m_passes[cell] < ((role == Role::Crossing || role == Role::DoubleElbow) ? 2 : 1);
}

bool RouteSearch::ProvablyBlocked(int32_t pState)
{
    // Every way on to the sink passes the states that dominate it. A piece
    // that would need more passes for them than it has left blocks them all;
    // the plain distance cannot see that, as it lets a piece be passed twice.
    const int32_t distance = RemainingLowerBound(pState);
    if (distance >= kUnreachable)
        return true;
    m_onPath.assign(1, pState);
    for (int32_t left = distance; left > 1; --left) {
        const int32_t from = m_onPath.back();
        int32_t next = kDead;
        for (int32_t way = 0; way < 2 && next == kDead; ++way) {
            const int32_t to = m_ways[static_cast<size_t>(from)][static_cast<size_t>(way)];
            if (WayOpen(from, way) && to >= 0 && m_bfsMark[static_cast<size_t>(to)] == m_bfsEpoch
                && m_bfsDistance[static_cast<size_t>(to)] == left - 1)
                next = to;
        }
        if (next == kDead)
            return false;
        m_onPath.push_back(next);
    }

    ++m_walkEpoch;
    const int32_t sinkIndex = static_cast<int32_t>(m_onPath.size());
    for (int32_t i = 0; i < sinkIndex; ++i) {
        const size_t state = static_cast<size_t>(m_onPath[static_cast<size_t>(i)]);
        m_walkMark[state] = m_walkEpoch;
        m_pathPosition[state] = i;
    }
    // A state on the path dominates the sink unless something reached from
    // earlier on the path jumps past it.
    int32_t reach = 0;
    for (int32_t i = 0; i < sinkIndex; ++i) {
        const int32_t onPath = m_onPath[static_cast<size_t>(i)];
        if (i > 0 && reach == i) {
            const size_t cell = static_cast<size_t>(onPath / 4);
            if (m_dominatorEpoch[cell] != m_walkEpoch) {
                m_dominatorEpoch[cell] = m_walkEpoch;
                m_dominatorCount[cell] = 0;
            }
            const Role role = m_roles[cell];
            const int32_t limit = (role == Role::Crossing || role == Role::DoubleElbow) ? 2 : 1;
            if (m_passes[cell] + ++m_dominatorCount[cell] > limit)
                return true;
        }
        m_walkStack.assign(1, onPath);
        while (!m_walkStack.empty()) {
            const int32_t from = m_walkStack.back();
            m_walkStack.pop_back();
            for (int32_t way = 0; way < 2; ++way) {
                if (!WayOpen(from, way))
                    continue;
                const int32_t to = m_ways[static_cast<size_t>(from)][static_cast<size_t>(way)];
                if (to == kSink) {
                    reach = sinkIndex;
                } else if (to >= 0 && CellFree(to)) {
                    if (m_walkMark[static_cast<size_t>(to)] == m_walkEpoch) {
                        if (m_pathPosition[static_cast<size_t>(to)] >= 0)
                            reach = std::max(reach, m_pathPosition[static_cast<size_t>(to)]);
                    } else {
                        m_walkMark[static_cast<size_t>(to)] = m_walkEpoch;
                        m_pathPosition[static_cast<size_t>(to)] = -1;
                        m_walkStack.push_back(to);
                    }
                }
            }
        }
    }
    return false;
}

bool RouteSearch::CutHere(int32_t pState, int32_t pMoves, uint64_t& pDepends)
{
    if (m_mode == Mode::Deepening) {
        const int32_t tight = pMoves + RemainingLowerBound(pState);
        if (tight > m_bound) {
            m_nextBound = std::min(m_nextBound, tight);
            return true;
        }
    }
    if (static_cast<int32_t>(m_stack.size()) > kBlockCheckDepth || m_blockChecks >= kBlockChecks)
        return false;
    ++m_blockChecks;
    if (!ProvablyBlocked(pState))
        return false;
    // What blocked it may be any piece the route has used.
    pDepends |= m_passedOnce;
    return true;
}

bool RouteSearch::WalkPath1()
{
    // Path 1 takes every first way; being one route, it needs no search.
    ResetRoute();
    m_path1.clear();
    int32_t state = m_firstState;
    while (state >= 0) {
        const size_t cell = static_cast<size_t>(state / 4);
        const Role role = m_roles[cell];
        const uint8_t limit = (role == Role::Crossing || role == Role::DoubleElbow) ? 2 : 1;
        if (m_passes[cell] >= limit)
            return false;
        // Path 1 crosses double elbows in state 0 only, so a second crossing stays in state 0 too.
        ++m_passes[cell];
        m_path1.push_back(state / 4);
        state = m_ways[static_cast<size_t>(state)][0];
    }
    if (state != kSink)
        return false;
    m_path1.push_back(m_sinkCell);
    return true;
}

void RouteSearch::ResetRoute()
{
    std::fill(m_passes.begin(), m_passes.end(), uint8_t{0});
    std::fill(m_usedState.begin(), m_usedState.end(), int8_t{-1});
    m_stack.clear();
    m_passedOnce = 0;
    m_passedTwice = 0;
    m_stateOne = 0;
}

void RouteSearch::MarkPassed(size_t pCell, int8_t pState)
{
    const uint64_t bit = m_useDeadEnds ? uint64_t{1} << pCell : 0;
    if (m_passes[pCell]++ == 0)
        m_passedOnce |= bit;
    else
        m_passedTwice |= bit;
    if (pState >= 0) {
        m_usedState[pCell] = pState;
        if (pState == 1)
            m_stateOne |= bit;
    }
}

void RouteSearch::UnmarkPassed(size_t pCell, int8_t pState, int8_t pPreviousState)
{
    const uint64_t bit = m_useDeadEnds ? uint64_t{1} << pCell : 0;
    if (--m_passes[pCell] == 0)
        m_passedOnce &= ~bit;
    else
        m_passedTwice &= ~bit;
    if (pState >= 0) {
        m_usedState[pCell] = pPreviousState;
        if (pPreviousState != 1)
            m_stateOne &= ~bit;
    }
}

const RouteSearch::DeadEnd* RouteSearch::FindDeadEnd(int32_t pState, int32_t pBudget, bool pTookSecond) const
{
    for (const DeadEnd& dead : m_deadEnds[static_cast<size_t>(pState)]) {
        if (dead.m_budget < pBudget || (pTookSecond && !dead.m_tookSecond))
            continue;
        if ((m_passedOnce & dead.m_cells) == dead.m_passedOnce && (m_passedTwice & dead.m_cells) == dead.m_passedTwice
            && (m_stateOne & dead.m_cells) == dead.m_stateOne)
            return &dead;
    }
    return nullptr;
}

void RouteSearch::RememberDeadEnd(int32_t pState, int32_t pBudget, bool pTookSecond, uint64_t pDepends, uint64_t pOnce,
    uint64_t pTwice, uint64_t pStateOne)
{
    // Pieces the route had not used when it got here count only through later
    // use, which can only close more ways, so they need not match.
    const uint64_t cells = pDepends & pOnce;
    uint8_t& next = m_deadEndNext[static_cast<size_t>(pState)];
    m_deadEnds[static_cast<size_t>(pState)][next] = {cells, pOnce & cells, pTwice & cells, pStateOne & cells, pBudget, pTookSecond};
    next = static_cast<uint8_t>((next + 1) % kDeadEndsPerState);
}

bool RouteSearch::Follow(int32_t pNext, int32_t pMoves, bool pTookSecond, uint64_t& pDepends)
{
    if (pNext == kSink) {
        // Path 1 reaching the sink is weighed apart; here only other paths count.
        if (!pTookSecond || pMoves > m_bound)
            return false;
        m_found = m_stack;
        m_found.push_back(m_sinkCell);
        m_haveFound = true;
        ++m_foundCount;
        // Routes come in the enumeration's order, so a later one must be strictly shorter.
        m_bound = pMoves - 1;
        return m_mode == Mode::Deepening || pMoves <= m_provenLower;
    }
    if (pNext < 0)
        return false;
    return Descend(pNext, pMoves, pTookSecond, pDepends);
}

bool RouteSearch::Descend(int32_t pState, int32_t pMoves, bool pTookSecond, uint64_t& pDepends)
{
    const size_t cell = static_cast<size_t>(pState / 4);
    const Role role = m_roles[cell];
    const uint8_t limit = (role == Role::Crossing || role == Role::DoubleElbow) ? 2 : 1;
    if (m_passes[cell] >= limit) {
        if (m_useDeadEnds)
            pDepends |= uint64_t{1} << cell;
        return false;
    }
    const int32_t staticBound = pMoves + m_distance[static_cast<size_t>(pState)];
    if (staticBound > m_bound) {
        m_nextBound = std::min(m_nextBound, staticBound);
        return false;
    }
    const bool exhaustive = m_mode == Mode::Exhaustive;
    const int32_t budget = m_bound - pMoves;
    if (exhaustive && m_useDeadEnds) {
        if (const DeadEnd* dead = FindDeadEnd(pState, budget, pTookSecond)) {
            pDepends |= dead->m_cells;
            return false;
        }
    }
    if (!exhaustive && m_nodeCount >= m_deepeningBudget) {
        m_budgetSpent = true;
        return true;
    }
    ++m_nodeCount;

    const uint64_t onceAtEntry = m_passedOnce;
    const uint64_t twiceAtEntry = m_passedTwice;
    const uint64_t stateOneAtEntry = m_stateOne;
    const int32_t foundBefore = m_foundCount;
    uint64_t depends = 0;
    bool stop = false;
    const int8_t used = m_usedState[cell];
    m_stack.push_back(pState / 4);
    if (role != Role::DoubleElbow)
        MarkPassed(cell, -1);

    // The tighter bounds cost a breadth-first pass each; deepening needs the
    // distance to stay within its budget, while the exhaustive pass has its
    // dead ends instead, which could not tell what the distance depended on.
    // A double elbow is weighed once its state is chosen.
    if (role == Role::DoubleElbow || !CutHere(pState, pMoves, depends)) {
        const std::array<int32_t, 2>& ways = m_ways[static_cast<size_t>(pState)];
        switch (role) {
        case Role::Straight:
        case Role::Crossing:
            stop = Follow(ways[0], pMoves + 1, pTookSecond, depends);
            break;
        case Role::Elbow:
            stop = Follow(ways[0], pMoves + 1, pTookSecond, depends) || Follow(ways[1], pMoves + 1, true, depends);
            break;
        case Role::DoubleElbow: {
            // A route keeps the state of a double elbow it crosses twice; state 1 always opens a new path.
            if (used >= 0 && m_useDeadEnds)
                depends |= uint64_t{1} << cell;
            for (int8_t state = 0; state < 2 && !stop; ++state) {
                if (used >= 0 && used != state)
                    continue;
                MarkPassed(cell, state);
                if (!CutHere(pState, pMoves, depends))
                    stop = Follow(ways[static_cast<size_t>(state)], pMoves + 1, pTookSecond || state == 1, depends);
                UnmarkPassed(cell, state, used);
            }
            break;
        }
        case Role::Dead:
        case Role::Sink:
            break;
        }
    }

    if (role != Role::DoubleElbow)
        UnmarkPassed(cell, -1, used);
    m_stack.pop_back();
    if (exhaustive && m_useDeadEnds && !stop && m_foundCount == foundBefore)
        RememberDeadEnd(pState, budget, pTookSecond, depends, onceAtEntry, twiceAtEntry, stateOneAtEntry);
    pDepends |= depends;
    return stop;
}

TargetRoute RouteSearch::Run(const SearchBoard& pBoard)
{
    m_nodeCount = 0;
    Prepare(pBoard);
    if (m_sourceCell == kDead || m_sinkCell == kDead)
        return {};
    if (m_firstState == kSink) {
        m_path1.assign(1, m_sinkCell);
        return Build(pBoard, m_path1);
    }
    if (m_firstState < 0)
        return {};
    ComputeDistances();
    if (m_distance[static_cast<size_t>(m_firstState)] >= kUnreachable)
        return {};

    const size_t cells = m_roles.size();
    m_passes.assign(cells, 0);
    m_usedState.assign(cells, -1);
    m_bfsDistance.assign(m_ways.size(), 0);
    m_bfsMark.assign(m_ways.size(), 0u);
    m_bfsEpoch = 0;
    m_walkMark.assign(m_ways.size(), 0u);
    m_pathPosition.assign(m_ways.size(), -1);
    m_dominatorEpoch.assign(cells, 0u);
    m_dominatorCount.assign(cells, 0);
    m_walkEpoch = 0;
    m_blockChecks = 0;
    m_useDeadEnds = false;

    const bool path1Reaches = WalkPath1();
    const int32_t path1Moves = path1Reaches ? static_cast<int32_t>(m_path1.size()) : 0;
    // Another path beats path 1 only with two moves fewer: its step numbers skip one.
    const int32_t budgetLimit = path1Reaches ? path1Moves - 2 : kUnreachable;

    m_haveFound = false;
    m_foundCount = 0;
    m_budgetSpent = false;
    m_mode = Mode::Deepening;
    m_bound = 1 + m_distance[static_cast<size_t>(m_firstState)];
    m_provenLower = m_bound;
    uint64_t depends = 0;
    while (m_bound <= budgetLimit) {
        ResetRoute();
        m_nextBound = kUnreachable;
        Descend(m_firstState, 1, false, depends);
        if (m_haveFound)
            return Build(pBoard, m_found);
        if (m_budgetSpent || m_nextBound >= kUnreachable)
            break;
        m_bound = m_nextBound;
        m_provenLower = m_bound;
    }

    if (m_budgetSpent) {
        // Deepening repeats the upper levels at every budget; past a few
        // hundred pieces one pass in the enumeration's order is cheaper.
        m_mode = Mode::Exhaustive;
        m_useDeadEnds = cells <= 64;
        m_deadEnds.assign(m_ways.size(), {});
        m_deadEndNext.assign(m_ways.size(), 0);
        ResetRoute();
        m_bound = budgetLimit;
        m_nextBound = kUnreachable;
        Descend(m_firstState, 1, false, depends);
        if (m_haveFound)
            return Build(pBoard, m_found);
    }
    if (path1Reaches)
        return Build(pBoard, m_path1);
    return {};
}

} // namespace Rillway
