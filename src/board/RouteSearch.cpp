// The target-route search: one pass over the enumeration's own tree, cut where no route can be.
#include "board/RouteSearch.h"

#include <algorithm>

namespace Rillway {

int32_t RouteSearch::PassesLeft(size_t pCell) const
{
    return PassLimit(pCell) - m_passes[pCell];
}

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

bool RouteSearch::ReserveDominatorPasses(bool& pBlocked)
{
    // Every route passes the states that dominate the sink, each a pass of
    // its piece. Where they take all the passes a piece has, its other states
    // are on no route, so the ways into them are closed before the search
    // starts; where they need more, there is no route at all. Closing them
    // never changes the order of the routes that remain. Any one way to the
    // sink shows where to look, and the search's scratch is free to hold it.
    std::vector<int32_t>& path = m_onPath;
    path.assign(1, m_firstState);
    for (int32_t left = m_distance[static_cast<size_t>(m_firstState)]; left > 1; --left) {
        const std::array<int32_t, 2>& ways = m_ways[static_cast<size_t>(path.back())];
        path.push_back(ways[0] >= 0 && m_distance[static_cast<size_t>(ways[0])] == left - 1 ? ways[0] : ways[1]);
    }
    const uint32_t epoch = NextProbeEpoch();
    for (size_t i = 0; i < path.size(); ++i) {
        m_probeMark[static_cast<size_t>(path[i])] = epoch;
        m_probeDepth[static_cast<size_t>(path[i])] = static_cast<int32_t>(i);
    }
    // A state on the path dominates the sink unless something reached from
    // earlier on the path jumps past it.
    std::vector<int32_t>& reserved = m_pathVisits;
    size_t reach = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i == 0 || reach == i) {
            const size_t cell = static_cast<size_t>(path[i] / 4);
            if (++reserved[cell] > PassLimit(cell)) {
                pBlocked = true;
                return false;
            }
            m_dominates[static_cast<size_t>(path[i])] = true;
        }
        m_probeQueue.assign(1, path[i]);
        while (!m_probeQueue.empty()) {
            const int32_t from = m_probeQueue.back();
            m_probeQueue.pop_back();
            for (const int32_t to : m_ways[static_cast<size_t>(from)]) {
                if (to == kSink) {
                    reach = path.size();
                } else if (to >= 0 && m_probeMark[static_cast<size_t>(to)] == epoch) {
                    reach = std::max(reach, static_cast<size_t>(std::max(m_probeDepth[static_cast<size_t>(to)], 0)));
                } else if (to >= 0) {
                    m_probeMark[static_cast<size_t>(to)] = epoch;
                    m_probeDepth[static_cast<size_t>(to)] = -1;
                    m_probeQueue.push_back(to);
                }
            }
        }
    }
    bool closed = false;
    for (size_t cell = 0; cell < m_roles.size(); ++cell) {
        if (reserved[cell] < PassLimit(cell))
            continue;
        for (int32_t entry = 0; entry < 4; ++entry) {
            const int32_t state = static_cast<int32_t>(cell) * 4 + entry;
            if (m_dominates[static_cast<size_t>(state)])
                continue;
            for (uint8_t i = 0; i < m_fromCount[static_cast<size_t>(state)]; ++i) {
                const int32_t tagged = m_from[static_cast<size_t>(state)][i];
                int32_t& way = m_ways[static_cast<size_t>(tagged / 2)][static_cast<size_t>(tagged % 2)];
                closed = closed || way != kDead;
                way = kDead;
            }
        }
    }
    return closed;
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
    return m_passes[cell] < PassLimit(cell);
}

bool RouteSearch::Usable(int32_t pState, int32_t pWay) const
{
    // A state further on: its piece must still be free, unlike the origin's.
    return CellFree(pState) && WayOpen(pState, pWay);
}

uint32_t RouteSearch::NextProbeEpoch()
{
    if (++m_probeEpoch == 0) {
        std::fill(m_probeMark.begin(), m_probeMark.end(), 0u);
        m_probeEpoch = 1;
    }
    return m_probeEpoch;
}

int32_t RouteSearch::LabelFromSink(int32_t pState, int32_t pLimit)
{
    // The distances on what the current route leaves free: pieces passed as
    // often as they may be are gone, and a double elbow already crossed keeps
    // the state it was crossed in. The state being left is the origin, its own
    // piece already counted as passed. Every used piece the pass runs into goes
    // into the frontier: with those used as they are, no way to the sink of
    // fewer moves than the pass went out to opens, whatever else is used.
    if (m_labelDepth == m_labels.size())
        m_labels.emplace_back();
    Labels& labels = m_labels[m_labelDepth++];
    std::vector<int32_t>& distances = labels.m_distances;
    distances.assign(m_ways.size(), kUnreachable);
    labels.m_frontier = 0;
    m_bfsQueue.clear();
    // True when the origin leads into a state at pDistance - 1 moves from the
    // sink. The origin still gets its own distance where its piece is free:
    // the pieces after it may pass it again, and their distances must not
    // overshoot for want of it.
    const auto meet = [&](int32_t pTagged, int32_t pDistance) {
        const int32_t from = pTagged / 2;
        const int32_t way = pTagged % 2;
        const bool origin = from == pState && WayOpen(from, way);
        if (!Usable(from, way)) {
            if (!origin)
                labels.m_frontier |= CellBit(static_cast<size_t>(from / 4));
        } else if (distances[static_cast<size_t>(from)] == kUnreachable) {
            distances[static_cast<size_t>(from)] = pDistance;
            m_bfsQueue.push_back(from);
        }
        return origin;
    };
    labels.m_complete = 0;
    for (const int32_t tagged : m_sinkFeeders) {
        if (meet(tagged, 1))
            return 1;
    }
    // States come in order of distance, so when one is found, or the limit
    // reached, every state nearer than that has its distance, and every state
    // nearer by one had its ways in looked at.
    for (size_t head = 0; head < m_bfsQueue.size(); ++head) {
        const int32_t state = m_bfsQueue[head];
        const int32_t distance = distances[static_cast<size_t>(state)];
        labels.m_complete = distance;
        if (distance >= pLimit)
            return kUnreachable;
        for (uint8_t i = 0; i < m_fromCount[static_cast<size_t>(state)]; ++i) {
            if (meet(m_from[static_cast<size_t>(state)][i], distance + 1))
                return distance + 1;
        }
    }
    labels.m_complete = kUnreachable;
    return kUnreachable;
}

RouteSearch::Walk RouteSearch::WalkLabels(int32_t pState, uint64_t& pFrontier)
{
    // The latest pass was made on this route, with fewer pieces used, so its
    // distances cannot overshoot now, and a way down them that is still free
    // proves the least of them exact. A state it did not reach is at least as
    // far as any it did.
    const Labels& labels = m_labels[m_labelDepth - 1];
    const std::vector<int32_t>& distances = labels.m_distances;
    pFrontier = labels.m_frontier;
    int32_t best = labels.m_complete == kUnreachable ? kUnreachable : labels.m_complete + 1;
    int32_t at = kDead;
    for (int32_t way = 0; way < 2; ++way) {
        const int32_t to = m_ways[static_cast<size_t>(pState)][static_cast<size_t>(way)];
        if (to == kDead)
            continue;
        if (!WayOpen(pState, way)) {
            // The state the double elbow was crossed in closes this way.
            pFrontier |= CellBit(static_cast<size_t>(pState / 4));
            continue;
        }
        if (to == kSink) {
            m_onPath.assign(1, pState);
            return {1, true};
        }
        if (distances[static_cast<size_t>(to)] <= best && distances[static_cast<size_t>(to)] < kUnreachable) {
            best = distances[static_cast<size_t>(to)];
            at = to;
        }
    }
    if (at == kDead)
        return {best == kUnreachable ? kUnreachable : best + 1, best == kUnreachable};
    m_onPath.assign(1, pState);
    for (int32_t left = best;; --left) {
        m_onPath.push_back(at);
        int32_t step = kDead;
        for (int32_t way = 0; way < 2 && step == kDead; ++way) {
            const int32_t to = m_ways[static_cast<size_t>(at)][static_cast<size_t>(way)];
            if (left == 1 ? to == kSink : (to >= 0 && distances[static_cast<size_t>(to)] == left - 1))
                step = Usable(at, way) ? to : kDead;
        }
        if (step == kDead)
            return {best + 1, false};
        if (step == kSink)
            return {best + 1, true};
        at = step;
    }
}

int32_t RouteSearch::SealedOff(int32_t pState, int32_t pLimit, uint64_t& pFrontier)
{
    // Where the route has just closed itself in, what is left in reach is a
    // handful of states, far fewer than lead back from the sink; so a few are
    // looked at forward first. The fewest moves to the sink when that shows
    // there are more than pLimit, with the used pieces it ran into added to
    // pFrontier as from the pass from the sink; 0 when it cannot tell.
    const uint32_t epoch = NextProbeEpoch();
    uint64_t frontier = 0;
    bool cutShort = false;
    m_probeQueue.assign(1, pState);
    m_probeMark[static_cast<size_t>(pState)] = epoch;
    m_probeDepth[static_cast<size_t>(pState)] = 0;
    for (size_t head = 0; head < m_probeQueue.size(); ++head) {
        if (m_probeQueue.size() > kProbeStates)
            return 0;
        const int32_t from = m_probeQueue[head];
        const int32_t depth = m_probeDepth[static_cast<size_t>(from)] + 1;
        for (int32_t way = 0; way < 2; ++way) {
            const int32_t to = m_ways[static_cast<size_t>(from)][static_cast<size_t>(way)];
            if (to == kDead)
                continue;
            if (!WayOpen(from, way)) {
                frontier |= CellBit(static_cast<size_t>(from / 4));
                continue;
            }
            if (to == kSink)
                return 0;
            if (m_probeMark[static_cast<size_t>(to)] == epoch)
                continue;
            m_probeMark[static_cast<size_t>(to)] = epoch;
            if (!CellFree(to)) {
                frontier |= CellBit(static_cast<size_t>(to / 4));
            } else if (depth < pLimit) {
                m_probeDepth[static_cast<size_t>(to)] = depth;
                m_probeQueue.push_back(to);
            } else {
                cutShort = true;
            }
        }
    }
    pFrontier |= frontier;
    return cutShort ? pLimit + 1 : kUnreachable;
}

int32_t RouteSearch::RemainingMoves(int32_t pState, int32_t pLimit, uint64_t& pFrontier)
{
    // The moves from pState to the sink when at most pLimit, with a way of
    // that many in m_onPath. Otherwise the fewest there can be, as far as it
    // was worth finding out, at least pLimit + 1, with the used pieces that
    // proved it added to pFrontier.
    if (m_labelDepth > 0) {
        uint64_t frontier = 0;
        const Walk walk = WalkLabels(pState, frontier);
        if (walk.m_exact && walk.m_moves <= pLimit)
            return walk.m_moves;
        // The old pass looked at every way into a state nearer than where it
        // stopped, so it rules out ways of up to that many moves and one more.
        const int32_t complete = m_labels[m_labelDepth - 1].m_complete;
        const int32_t proven = complete == kUnreachable ? walk.m_moves : std::min(walk.m_moves, complete + 2);
        if (proven > pLimit) {
            pFrontier |= frontier;
            return proven;
        }
    }
    if (const int32_t sealed = SealedOff(pState, pLimit, pFrontier))
        return sealed;
    const int32_t fresh = LabelFromSink(pState, pLimit);
    if (fresh <= pLimit) {
        uint64_t unused = 0;
        WalkLabels(pState, unused);
        return fresh;
    }
    const Labels& labels = m_labels[m_labelDepth - 1];
    pFrontier |= labels.m_frontier;
    return labels.m_complete == kUnreachable ? kUnreachable : pLimit + 1;
}

int32_t RouteSearch::OverusedPiece(const std::vector<int32_t>& pPath, size_t pFrom)
{
    // The first piece the way passes after its start more often than the
    // route may still pass it, or -1.
    int32_t overused = -1;
    for (size_t i = pFrom + 1; i < pPath.size(); ++i) {
        const size_t cell = static_cast<size_t>(pPath[i] / 4);
        if (++m_pathVisits[cell] > PassesLeft(cell) && overused < 0)
            overused = static_cast<int32_t>(cell);
    }
    for (size_t i = pFrom + 1; i < pPath.size(); ++i)
        m_pathVisits[static_cast<size_t>(pPath[i] / 4)] = 0;
    return overused;
}

bool RouteSearch::WitnessHolds(const Witness& pWitness, size_t pCell)
{
    // A way round found before, joined from where the route now is along the
    // way the distance was proven on, if the route has left that free and it
    // still passes the piece asked about and the pieces the way round was
    // found for no more than allowed. Only ever a reason not to cut.
    const std::vector<int32_t>& states = pWitness.m_states;
    const uint32_t epoch = NextProbeEpoch();
    for (size_t i = 0; i < states.size(); ++i) {
        m_probeMark[static_cast<size_t>(states[i])] = epoch;
        m_probeDepth[static_cast<size_t>(states[i])] = static_cast<int32_t>(i);
    }
    size_t join = 0;
    while (join < m_onPath.size() && m_probeMark[static_cast<size_t>(m_onPath[join])] != epoch)
        ++join;
    if (join == m_onPath.size())
        return false;
    m_detour.assign(m_onPath.begin(), m_onPath.begin() + static_cast<std::ptrdiff_t>(join));
    m_detour.insert(m_detour.end(), states.begin() + m_probeDepth[static_cast<size_t>(m_onPath[join])], states.end());
    bool holds = true;
    for (size_t i = 0; i < m_detour.size() && holds; ++i) {
        const int32_t state = m_detour[i];
        if (i > 0) {
            holds = CellFree(state);
            ++m_pathVisits[static_cast<size_t>(state / 4)];
        }
        const int32_t next = i + 1 == m_detour.size() ? kSink : m_detour[i + 1];
        const std::array<int32_t, 2>& ways = m_ways[static_cast<size_t>(state)];
        holds = holds && ((ways[0] == next && WayOpen(state, 0)) || (ways[1] == next && WayOpen(state, 1)));
    }
    const auto within = [this](size_t pLimited) { return m_pathVisits[pLimited] <= PassesLeft(pLimited); };
    holds = holds && within(pCell) && std::all_of(pWitness.m_cells.begin(), pWitness.m_cells.end(), within);
    for (const int32_t state : m_detour)
        m_pathVisits[static_cast<size_t>(state / 4)] = 0;
    return holds;
}

bool RouteSearch::FloodWithin(uint64_t& pFrontier)
{
    // Floods from the origin over states paired with how often the way there
    // passed each of m_limitedCells, never more than each may still be
    // passed. A state reached again with no fewer passes of every one of them
    // than before leads nowhere new. True when the sink is in reach; the way
    // there is then in m_detour.
    const uint32_t epoch = NextProbeEpoch();
    std::array<size_t, kLimitedPieces> strides{};
    std::array<size_t, kLimitedPieces> radices{};
    size_t counts = 1;
    for (size_t i = 0; i < m_limitedCells.size(); ++i) {
        const size_t cell = m_limitedCells[i];
        m_limitIndex[cell] = static_cast<int32_t>(i);
        strides[i] = counts;
        radices[i] = static_cast<size_t>(PassesLeft(cell) + 1);
        counts *= radices[i];
    }
    // Per combination of counts (its digits counted up as on an odometer):
    // one more pass of piece i, or none past its limit; and the combinations
    // with no more of any count.
    std::array<size_t, kLimitedPieces> digits{};
    for (size_t count = 0; count < counts; ++count) {
        uint32_t below = uint32_t{1} << count;
        for (size_t i = 0; i < m_limitedCells.size(); ++i) {
            m_countsAfter[count][i] = digits[i] + 1 < radices[i] ? count + strides[i] : kNoCounts;
            if (digits[i] > 0)
                below |= m_countsBelow[count - strides[i]];
        }
        m_countsBelow[count] = below;
        for (size_t i = 0; i < m_limitedCells.size() && ++digits[i] == radices[i]; ++i)
            digits[i] = 0;
    }
    const auto reach = [&](int32_t pState, size_t pCount) {
        const size_t state = static_cast<size_t>(pState);
        if (m_probeMark[state] != epoch) {
            m_probeMark[state] = epoch;
            m_reachedCounts[state] = 0;
        }
        if ((m_reachedCounts[state] & m_countsBelow[pCount]) != 0)
            return false;
        m_reachedCounts[state] |= uint32_t{1} << pCount;
        return true;
    };
    uint64_t frontier = 0;
    bool found = false;
    const int32_t origin = m_onPath.front();
    const size_t start = static_cast<size_t>(origin) * kLimitedCounts;
    // Pairs by how far past the fewest moves a way through them must go, in
    // steps of two (a move changes the distance by one either way): the
    // nearest tried first and the latest found first, so a way that exists
    // is met in a few dozen pairs rather than after all the near ones.
    for (std::vector<size_t>& bucket : m_productBuckets)
        bucket.clear();
    if (m_productBuckets.empty())
        m_productBuckets.emplace_back();
    m_productBuckets[0].push_back(start);
    reach(origin, 0);
    for (size_t level = 0; level < m_productBuckets.size() && !found; ++level) {
        while (!m_productBuckets[level].empty() && !found) {
            const size_t pair = m_productBuckets[level].back();
            m_productBuckets[level].pop_back();
            const int32_t from = static_cast<int32_t>(pair / kLimitedCounts);
            const size_t count = pair % kLimitedCounts;
            for (int32_t way = 0; way < 2 && !found; ++way) {
                const int32_t to = m_ways[static_cast<size_t>(from)][static_cast<size_t>(way)];
                if (to == kDead)
                    continue;
                if (!WayOpen(from, way)) {
                    frontier |= CellBit(static_cast<size_t>(from / 4));
                    continue;
                }
                if (to == kSink) {
                    m_detour.clear();
                    for (size_t at = pair;; at = m_productParent[at]) {
                        m_detour.push_back(static_cast<int32_t>(at / kLimitedCounts));
                        if (at == start)
                            break;
                    }
                    std::reverse(m_detour.begin(), m_detour.end());
                    found = true;
                    continue;
                }
                // No way to the sink at all from there, whatever is used.
                if (m_distance[static_cast<size_t>(to)] >= kUnreachable)
                    continue;
                if (!CellFree(to)) {
                    frontier |= CellBit(static_cast<size_t>(to / 4));
                    continue;
                }
                size_t next = count;
                if (const int32_t limited = m_limitIndex[static_cast<size_t>(to / 4)]; limited >= 0) {
                    next = m_countsAfter[count][static_cast<size_t>(limited)];
                    if (next == kNoCounts)
                        continue;
                }
                if (!reach(to, next))
                    continue;
                const size_t nextPair = static_cast<size_t>(to) * kLimitedCounts + next;
                m_productParent[nextPair] = pair;
                const size_t nextLevel = level
                    + static_cast<size_t>(1 + m_distance[static_cast<size_t>(to)] - m_distance[static_cast<size_t>(from)]) / 2;
                if (nextLevel >= m_productBuckets.size())
                    m_productBuckets.resize(nextLevel + 1);
                m_productBuckets[nextLevel].push_back(nextPair);
            }
        }
    }
    for (const size_t cell : m_limitedCells)
        m_limitIndex[cell] = -1;
    if (!found)
        pFrontier |= frontier;
    return found;
}

bool RouteSearch::OverusedPiecesBlock(size_t pFirst, int32_t pMoves, bool pTookSecond, uint64_t& pFrontier)
{
    // Every way to the sink the distance knows may pass some piece more often
    // than it may still be passed: a straight the water has to cross twice,
    // or one of two straights. The way the distance was proven on shows where
    // to look: a piece it passes too often is looked for a way round, that
    // way may pass another too often, and so on for a few pieces at once.
    const int32_t first = static_cast<int32_t>(pFirst);
    // Pieces further down the same way ask the same again and again.
    if (WitnessHolds(m_witnesses[pFirst], pFirst))
        return false;
    for (const Witness& recent : m_recentWitnesses) {
        if (WitnessHolds(recent, pFirst))
            return false;
    }
    m_limitedCells.assign(1, static_cast<size_t>(first));
    size_t counts = static_cast<size_t>(PassesLeft(static_cast<size_t>(first)) + 1);
    for (;;) {
        uint64_t frontier = 0;
        if (!FloodWithin(frontier)) {
            for (const size_t cell : m_limitedCells)
                frontier |= CellBit(cell);
            pFrontier |= frontier;
            return true;
        }
        const int32_t next = OverusedPiece(m_detour, 0);
        const size_t moreCounts = next < 0 ? 0 : counts * static_cast<size_t>(PassesLeft(static_cast<size_t>(next)) + 1);
        if (next < 0)
            ShortenBound(m_detour, pMoves, pTookSecond);
        if (next < 0 || moreCounts > kLimitedCounts) {
            for (Witness* witness : {&m_witnesses[static_cast<size_t>(first)], &m_recentWitnesses[m_nextRecent]}) {
                witness->m_states.assign(m_detour.begin(), m_detour.end());
                witness->m_cells.assign(m_limitedCells.begin(), m_limitedCells.end());
            }
            m_nextRecent = (m_nextRecent + 1) % m_recentWitnesses.size();
            return false;
        }
        counts = moreCounts;
        m_limitedCells.push_back(static_cast<size_t>(next));
    }
}

bool RouteSearch::IsRouteOn(const std::vector<int32_t>& pPath, bool pTookSecond)
{
    // Whether a way to the sink that passes no piece too often is a route in
    // its own right: each double elbow in one state, and not the rest of
    // path 1.
    bool route = true;
    bool tookSecond = pTookSecond;
    for (size_t i = 0; i < pPath.size(); ++i) {
        const int32_t state = pPath[i];
        const int32_t next = i + 1 < pPath.size() ? pPath[i + 1] : kSink;
        const int8_t way = m_ways[static_cast<size_t>(state)][0] == next ? 0 : 1;
        const size_t cell = static_cast<size_t>(state / 4);
        tookSecond = tookSecond || way == 1;
        if (m_roles[cell] == Role::DoubleElbow && i > 0) {
            int8_t& taken = m_pathWays[cell];
            route = route && (taken < 0 || taken == way);
            taken = way;
        }
    }
    for (size_t i = 1; i < pPath.size(); ++i)
        m_pathWays[static_cast<size_t>(pPath[i] / 4)] = -1;
    return route && tookSecond;
}

void RouteSearch::ShortenBound(const std::vector<int32_t>& pPath, int32_t pMoves, bool pTookSecond)
{
    // A route of pMoves and the way's moves lies further down, so no longer
    // one is ever taken: the pass takes the first route in its order within
    // the budget, and this one or an earlier one is within it.
    if (IsRouteOn(pPath, pTookSecond))
        m_bound = std::min(m_bound, pMoves + static_cast<int32_t>(pPath.size()));
}

bool RouteSearch::CutHere(int32_t pState, int32_t pMoves, bool pTookSecond, Blame& pBlame)
{
    uint64_t frontier = 0;
    const int32_t left = RemainingMoves(pState, m_bound - pMoves, frontier);
    if (pMoves + left > m_bound) {
        pBlame.m_cells |= frontier;
        pBlame.Bound(pMoves + left - 1);
        return true;
    }
    const int32_t overused = OverusedPiece(m_onPath, 0);
    if (overused >= 0)
        return OverusedPiecesBlock(static_cast<size_t>(overused), pMoves, pTookSecond, pBlame.m_cells);
    ShortenBound(m_onPath, pMoves, pTookSecond);
    return false;
}

bool RouteSearch::WalkPath1()
{
    // Path 1 takes every first way; being one route, it needs no search.
    ResetRoute();
    m_path1.clear();
    int32_t state = m_firstState;
    while (state >= 0) {
        const size_t cell = static_cast<size_t>(state / 4);
        if (m_passes[cell] >= PassLimit(cell))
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
    // Distances of another route may overshoot on this one.
    m_labelDepth = 0;
    m_passedOnce = 0;
    m_passedTwice = 0;
    m_stateOne = 0;
}

void RouteSearch::MarkPassed(size_t pCell, int8_t pState)
{
    const uint64_t bit = CellBit(pCell);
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
    const uint64_t bit = CellBit(pCell);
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
    const DeadEnds& deadEnds = m_deadEnds[static_cast<size_t>(pState)];
    if (deadEnds.m_run != m_run)
        return nullptr;
    for (const DeadEnd& dead : deadEnds.m_entries) {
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
    DeadEnds& deadEnds = m_deadEnds[static_cast<size_t>(pState)];
    if (deadEnds.m_run != m_run)
        deadEnds = {{}, 0, m_run};
    deadEnds.m_entries[deadEnds.m_next] = {cells, pOnce & cells, pTwice & cells, pStateOne & cells, pBudget, pTookSecond};
    deadEnds.m_next = static_cast<uint8_t>((deadEnds.m_next + 1) % kDeadEndsPerState);
}

bool RouteSearch::Follow(int32_t pNext, int32_t pMoves, bool pTookSecond, Blame& pBlame)
{
    if (pNext == kSink) {
        // Path 1 reaching the sink is weighed apart; here only other paths count.
        if (!pTookSecond)
            return false;
        if (pMoves > m_bound) {
            pBlame.Bound(pMoves - 1);
            return false;
        }
        m_found = m_stack;
        m_found.push_back(m_sinkCell);
        m_haveFound = true;
        ++m_foundCount;
        // Routes come in the enumeration's order, so a later one must be strictly shorter.
        m_bound = pMoves - 1;
        return pMoves <= m_provenLower;
    }
    if (pNext < 0)
        return false;
    return Descend(pNext, pMoves, pTookSecond, pBlame);
}

bool RouteSearch::Descend(int32_t pState, int32_t pMoves, bool pTookSecond, Blame& pBlame)
{
    const size_t cell = static_cast<size_t>(pState / 4);
    const Role role = m_roles[cell];
    if (m_passes[cell] >= PassLimit(cell)) {
        pBlame.m_cells |= CellBit(cell);
        return false;
    }
    const int32_t staticBound = pMoves + m_distance[static_cast<size_t>(pState)];
    if (staticBound > m_bound) {
        pBlame.Bound(staticBound - 1);
        return false;
    }
    if (m_useDeadEnds) {
        if (const DeadEnd* dead = FindDeadEnd(pState, m_bound - pMoves, pTookSecond)) {
            pBlame.m_cells |= dead->m_cells;
            pBlame.Bound(pMoves + dead->m_budget);
            return false;
        }
    }
    ++m_nodeCount;

    const uint64_t onceAtEntry = m_passedOnce;
    const uint64_t twiceAtEntry = m_passedTwice;
    const uint64_t stateOneAtEntry = m_stateOne;
    const int32_t foundBefore = m_foundCount;
    Blame blame;
    bool stop = false;
    const int8_t used = m_usedState[cell];
    m_stack.push_back(pState / 4);
    if (role != Role::DoubleElbow)
        MarkPassed(cell, -1);

    // A double elbow is weighed once its state is chosen. The distances a
    // piece works out hold for the pieces after it, and only for them.
    const size_t labelsAtEntry = m_labelDepth;
    if (role == Role::DoubleElbow || !CutHere(pState, pMoves, pTookSecond, blame)) {
        const std::array<int32_t, 2>& ways = m_ways[static_cast<size_t>(pState)];
        switch (role) {
        case Role::Straight:
        case Role::Crossing:
            stop = Follow(ways[0], pMoves + 1, pTookSecond, blame);
            break;
        case Role::Elbow:
            stop = Follow(ways[0], pMoves + 1, pTookSecond, blame) || Follow(ways[1], pMoves + 1, true, blame);
            break;
        case Role::DoubleElbow: {
            // A route keeps the state of a double elbow it crosses twice; state 1 always opens a new path.
            if (used >= 0)
                blame.m_cells |= CellBit(cell);
            for (int8_t state = 0; state < 2 && !stop; ++state) {
                if (used >= 0 && used != state)
                    continue;
                MarkPassed(cell, state);
                if (!CutHere(pState, pMoves, pTookSecond || state == 1, blame))
                    stop = Follow(ways[static_cast<size_t>(state)], pMoves + 1, pTookSecond || state == 1, blame);
                m_labelDepth = labelsAtEntry;
                UnmarkPassed(cell, state, used);
            }
            break;
        }
        case Role::Dead:
        case Role::Sink:
            break;
        }
    }
    m_labelDepth = labelsAtEntry;
    if (role != Role::DoubleElbow)
        UnmarkPassed(cell, -1, used);
    m_stack.pop_back();
    if (m_useDeadEnds && !stop && m_foundCount == foundBefore) {
        // It holds no route under any budget the cuts below it allowed, not
        // only under this one.
        const int32_t failsUpTo = blame.m_bound >= kUnreachable ? kUnreachable : blame.m_bound - pMoves;
        RememberDeadEnd(pState, failsUpTo, pTookSecond, blame.m_cells, onceAtEntry, twiceAtEntry, stateOneAtEntry);
    }
    pBlame.m_cells |= blame.m_cells;
    pBlame.Bound(blame.m_bound);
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
    m_pathVisits.assign(cells, 0);
    m_probeDepth.assign(m_ways.size(), 0);
    // Marks of earlier epochs never match, so these only grow.
    if (m_probeMark.size() < m_ways.size())
        m_probeMark.resize(m_ways.size(), 0u);
    // Closing ways can make more states dominate the sink, so until none closes.
    for (bool closed = true; closed;) {
        m_dominates.assign(m_ways.size(), false);
        bool blocked = false;
        closed = ReserveDominatorPasses(blocked);
        m_pathVisits.assign(cells, 0);
        if (blocked)
            return {};
        if (closed)
            ComputeDistances();
        if (m_distance[static_cast<size_t>(m_firstState)] >= kUnreachable)
            return {};
    }
    m_reachedCounts.resize(m_ways.size());
    m_productParent.resize(m_ways.size() * kLimitedCounts);
    m_limitIndex.assign(cells, -1);
    m_pathWays.assign(cells, -1);
    m_witnesses.resize(cells);
    for (Witness& witness : m_witnesses)
        witness.m_states.clear();
    for (Witness& witness : m_recentWitnesses)
        witness.m_states.clear();

    const bool path1Reaches = WalkPath1();
    // Another path beats path 1 only with two moves fewer: its step numbers skip one.
    m_bound = path1Reaches ? static_cast<int32_t>(m_path1.size()) - 2 : kUnreachable;
    // No route has fewer moves than the plain distance, so one with that many ends the search.
    m_provenLower = 1 + m_distance[static_cast<size_t>(m_firstState)];
    m_haveFound = false;
    m_foundCount = 0;
    m_useDeadEnds = cells <= 64;
    ++m_run;
    m_deadEnds.resize(std::max(m_deadEnds.size(), m_ways.size()));
    ResetRoute();
    Blame blame;
    Descend(m_firstState, 1, false, blame);
    if (m_haveFound)
        return Build(pBoard, m_found);
    if (path1Reaches)
        return Build(pBoard, m_path1);
    return {};
}

} // namespace Rillway
