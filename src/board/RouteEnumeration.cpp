// The route search in full, step by step as the game runs it.
#include "board/RouteEnumeration.h"

#include "board/PumpPassages.h"

#include <algorithm>
#include <cassert>

namespace Rillway {

namespace {

// A mask that IsSingleSide turns down becomes None, which StartCheckWin takes as a source with no
// way out.
PumpDirType SideFromBits(int32_t pBits)
{
    return IsSingleSide(pBits) ? static_cast<PumpDirType>(pBits) : PumpDirType::None;
}

// The elbow's two ways by entry side: across first, then the other way round.
PumpDirType ElbowFirstWay(PumpDirType pEntry)
{
    // Which way comes first decides the numbering: the first way keeps the current path number and
    // the second gets a new one, so path 1 is the route of first ways only. kElbowExit in
    // RouteGraph.cpp lists the same order. Swapping the two here would renumber the paths and
    // could change which of two equally long ones is chosen.
    return (pEntry == PumpDirType::Top || pEntry == PumpDirType::Bottom) ? PumpDirType::Right : PumpDirType::Bottom;
}

PumpDirType ElbowSecondWay(PumpDirType pEntry)
{
    return (pEntry == PumpDirType::Top || pEntry == PumpDirType::Bottom) ? PumpDirType::Left : PumpDirType::Top;
}

// The double elbow's exit in state 0 and in state 1 by entry side.
PumpDirType DoubleCurveExit(PumpDirType pEntry, int32_t pState)
{
    // State 0 joins Top with Right and Bottom with Left; state 1 joins Top with Left and Bottom
    // with Right. Water entering through Bottom thus leaves through Left in state 0 and through
    // Right in state 1.
    switch (pEntry) {
    case PumpDirType::Top: return pState == 0 ? PumpDirType::Right : PumpDirType::Left;
    case PumpDirType::Right: return pState == 0 ? PumpDirType::Top : PumpDirType::Bottom;
    case PumpDirType::Bottom: return pState == 0 ? PumpDirType::Left : PumpDirType::Right;
    case PumpDirType::Left: return pState == 0 ? PumpDirType::Bottom : PumpDirType::Top;
    case PumpDirType::None: break;
    }
    return PumpDirType::None;
}

int32_t StepsFor(const PumpSearchRecord& pRecord, int32_t pPath)
{
    // No entry means the path has not touched the piece yet, which counts as zero passes.
    const PathSteps* steps = pRecord.FindPosition(pPath);
    return steps ? steps->m_count : 0;
}

} // namespace

const PathSteps* PumpSearchRecord::FindPosition(int32_t pPath) const
{
    // The binary search relies on RecordStep keeping m_position sorted by path number. The
    // returned pointer goes into that vector, so it may dangle once another path is recorded on
    // this piece.
    auto it = std::lower_bound(m_position.begin(), m_position.end(), pPath,
        [](const PathSteps& pEntry, int32_t pKey) { return pEntry.m_path < pKey; });
    if (it == m_position.end() || it->m_path != pPath)
        return nullptr;
    return &*it;
}

RouteEnumeration::RouteEnumeration(const SearchBoard& pBoard, EnumerationCap pCap, DoubleElbowRule pRule)
    : m_board(pBoard)
    , m_cap(pCap)
    , m_rule(pRule)
    , m_records(static_cast<size_t>(pBoard.Rows()) * static_cast<size_t>(pBoard.Columns()))
{
    // IsGameWin: the last source and the last sink in board order are the ones searched.
    for (int32_t row = 0; row < m_board.Rows(); ++row) {
        for (int32_t column = 0; column < m_board.Columns(); ++column) {
            const std::optional<SearchCell> piece = m_board.At({row, column});
            if (!piece)
                continue;
            if (piece->m_type == PumpType::StartPump)
                m_startPump = BoardCell{row, column};
            else if (piece->m_type == PumpType::EndPump)
                m_endPump = BoardCell{row, column};
        }
    }
    StartCheckWin();
}

const PumpSearchRecord* RouteEnumeration::RecordAt(BoardCell pCell) const
{
    // A cell off the board has to be turned away before IndexOf makes an index into m_records of
    // it.
    if (!m_board.At(pCell))
        return nullptr;
    return &m_records[m_board.IndexOf(pCell)];
}

std::span<const int32_t> RouteEnumeration::EndPumpPaths() const
{
    if (!m_endPump)
        return {};
    return m_records[m_board.IndexOf(*m_endPump)].mPath;
}

void RouteEnumeration::RecordStep(BoardCell pCell, int32_t pPath, int32_t pStep)
{
    PumpSearchRecord& record = Record(pCell);
    auto it = std::lower_bound(record.m_position.begin(), record.m_position.end(), pPath,
        [](const PathSteps& pEntry, int32_t pKey) { return pEntry.m_path < pKey; });
    // A number enters mPath only with its first step here, so mPath has no duplicates and keeps
    // the order of arrival, while m_position stays sorted. The insert may move the entries, hence
    // the new iterator.
    if (it == record.m_position.end() || it->m_path != pPath) {
        record.mPath.push_back(pPath);
        it = record.m_position.insert(it, PathSteps{pPath, 0, {}});
    }
    // The visit limits keep every path at two passes of a piece or fewer.
    assert(it->m_count < 2);
    if (it->m_count < 2)
        it->m_steps[static_cast<size_t>(it->m_count++)] = pStep;
}

void RouteEnumeration::StartCheckWin()
{
    if (!m_startPump)
        return;
    const std::optional<SearchCell> source = m_board.At(*m_startPump);
    // The source is step 1 of path 1, and it stays recorded even when its opening leads nowhere.
    RecordStep(*m_startPump, 1, 1);
    const std::span<const int32_t> opening = PumpPassages(source->m_type, source->m_currRotateState);
    const PumpDirType exit = opening.empty() ? PumpDirType::None : SideFromBits(opening.front());
    if (exit == PumpDirType::None)
        return;
    m_formerPump.assign(1, *m_startPump);
    // The side handed on is the one the next piece is entered by: water leaving the source through
    // Right enters its neighbour through Left.
    CheckNextPump(OppositeSide(exit), 1, 1, NeighbourThrough(*m_startPump, exit));
}

int32_t RouteEnumeration::CheckNextPump(PumpDirType pExDirType, int32_t pPathIndex, int32_t pPumpIndex, BoardCell pNext)
{
    // Once the cap is hit, the calls still open unwind through here without recording anything
    // more.
    if (m_capped)
        return 0;
    const std::optional<SearchCell> piece = m_board.At(pNext);
    // A blank cell, a place off the board or a source ends the path. Its steps stay recorded, but
    // without a step on the sink it is never chosen.
    if (!piece || piece->m_type == PumpType::StartPump)
        return 0;
    if (piece->m_type == PumpType::EndPump) {
        RecordStep(pNext, pPathIndex, pPumpIndex + 1);
        return 1;
    }
    RecursionMainAI(pExDirType, pPathIndex, pPumpIndex, pNext, piece->m_type);
    return 0;
}

void RouteEnumeration::ContinueThrough(PumpDirType pExit, int32_t pPathIndex, int32_t pStep, BoardCell pAt)
{
    CheckNextPump(OppositeSide(pExit), pPathIndex, pStep, NeighbourThrough(pAt, pExit));
}

std::optional<int32_t> RouteEnumeration::OpenNewPath(int32_t pPumpIndex)
{
    // Path 1 exists from the start, so with a limit of 3 paths 2 and 3 are opened and the next
    // request sets m_capped instead.
    if (m_cap.m_maxPaths > 0 && m_pathIndex >= m_cap.m_maxPaths) {
        m_capped = true;
        return std::nullopt;
    }
    const int32_t path = ++m_pathIndex;
    // The piece that opens the path sits at step pPumpIndex + 1 of the path it
    // came from; |G| is always pPumpIndex + 1, so the copy gives the source
    // step 0 and this piece pPumpIndex, and pPumpIndex + 1 is never used.
    const int32_t size = static_cast<int32_t>(m_formerPump.size());
    // For the first elbow after the source, pPumpIndex is 1 and the list is source, elbow: the
    // elbow gets step 1, the source 0, and the piece behind the elbow will get 3. Because the list
    // is copied from the back, a piece already passed twice has its later step in the first slot.
    for (int32_t i = size; i >= 1; --i)
        RecordStep(m_formerPump[static_cast<size_t>(i - 1)], path, pPumpIndex + i - size);
    return path;
}

// The caller has set m_visitedRotateState to 1 beforehand, which makes a deeper crossing of the
// same piece skip its state-0 way. This method decides when that mark is lifted again.
void RouteEnumeration::TakeDoubleCurveSecondWay(PumpDirType pExit, int32_t pPathIndex, int32_t pStep, BoardCell pAt)
{
    if (m_rule == DoubleElbowRule::Solver) {
        // No count: the state is forgotten even while an outer state-1
        // crossing of this piece is still open.
        ContinueThrough(pExit, pPathIndex, pStep, pAt);
        Record(pAt).m_visitedRotateState = 0;
        return;
    }
    PumpSearchRecord& record = Record(pAt);
    ++record.m_secondVisitCount;
    ContinueThrough(pExit, pPathIndex, pStep, pAt);
    PumpSearchRecord& after = Record(pAt);
    // With one state-1 crossing inside another the count goes 1, 2, then back to 1, where the mark
    // must stay because the outer crossing is still open; only the outer return brings it to 0 and
    // clears the mark.
    if (--after.m_secondVisitCount == 0)
        after.m_visitedRotateState = 0;
}

void RouteEnumeration::RecursionMainAI(PumpDirType pExDirType, int32_t pPathIndex, int32_t pPumpIndex, BoardCell pAt, PumpType pType)
{
    if (m_capped)
        return;
    if (m_cap.m_maxSteps > 0 && m_stepCount >= m_cap.m_maxSteps) {
        m_capped = true;
        return;
    }
    // Counted before the pass limit is checked, so an entry that is turned away also uses up a
    // step of the cap.
    ++m_stepCount;

    const int32_t step = pPumpIndex + 1;
    // Steps copied by OpenNewPath count too, so branching gives a path no extra passes. A path
    // number is only ever followed forward, which is why recorded steps are not taken back on
    // return and only m_formerPump is unwound.
    const int32_t passes = StepsFor(Record(pAt), pPathIndex);
    switch (pType) {
    case PumpType::SingleLine:
    case PumpType::DoubleLine: {
        if (passes >= (pType == PumpType::SingleLine ? 1 : 2))
            return;
        RecordStep(pAt, pPathIndex, step);
        m_formerPump.push_back(pAt);
        // Water entering through Top goes out through Bottom however the piece is turned now; the
        // search reads the current rotation of the source alone.
        ContinueThrough(OppositeSide(pExDirType), pPathIndex, step, pAt);
        m_formerPump.pop_back();
        return;
    }
    case PumpType::SingleCurve: {
        if (passes >= 1)
            return;
        RecordStep(pAt, pPathIndex, step);
        m_formerPump.push_back(pAt);
        ContinueThrough(ElbowFirstWay(pExDirType), pPathIndex, step, pAt);
        // The first way has run to its end, branches included, so this path gets a higher number
        // than all of those. The piece must still be on m_formerPump, since OpenNewPath copies it
        // as the last entry, so the pop comes afterwards.
        if (const std::optional<int32_t> path = OpenNewPath(pPumpIndex))
            ContinueThrough(ElbowSecondWay(pExDirType), *path, step, pAt);
        m_formerPump.pop_back();
        return;
    }
    case PumpType::DoubleCurve: {
        if (passes >= 2)
            return;
        RecordStep(pAt, pPathIndex, step);
        m_formerPump.push_back(pAt);
        // Record() is re-read after each way: deeper calls never reallocate
        // m_records, but keeping the reference short makes that obvious.
        if (Record(pAt).m_visitedRotateState == 0) {
            // While this count is above zero, a deeper pass of the same piece takes state 0 again
            // but opens no state-1 path, which would need the piece in both states on one route.
            ++Record(pAt).m_rotateVisitedCount;
            ContinueThrough(DoubleCurveExit(pExDirType, 0), pPathIndex, step, pAt);
            --Record(pAt).m_rotateVisitedCount;
        }
        // A second crossing inside a state-1 one skips the block above and comes straight here. It
        // too opens a new path, so the number it arrived on ends at this piece.
        if (Record(pAt).m_rotateVisitedCount == 0) {
            if (const std::optional<int32_t> path = OpenNewPath(pPumpIndex)) {
                Record(pAt).m_visitedRotateState = 1;
                TakeDoubleCurveSecondWay(DoubleCurveExit(pExDirType, 1), *path, step, pAt);
            }
        } else if (Record(pAt).m_visitedRotateState == 1) {
            // Unreachable: a state-1 crossing is only opened while no state-0
            // crossing is open, and none opens while it is. Kept as the search has it.
            TakeDoubleCurveSecondWay(DoubleCurveExit(pExDirType, 1), pPathIndex, step, pAt);
        } else if (Record(pAt).m_secondVisitCount == 0) {
            Record(pAt).m_visitedRotateState = 0;
        }
        m_formerPump.pop_back();
        return;
    }
    case PumpType::StartPump:
    case PumpType::EndPump:
    case PumpType::None:
        break;
    }
}

std::optional<int32_t> RouteEnumeration::GetEndPumpShortPath() const
{
    if (!m_endPump || !m_startPump)
        return std::nullopt;
    const PumpSearchRecord& sink = m_records[m_board.IndexOf(*m_endPump)];
    const PumpSearchRecord& source = m_records[m_board.IndexOf(*m_startPump)];
    std::optional<int32_t> best;
    int32_t bestLength = 0;
    // mPath holds the sink's entries in the order they were created.
    for (const int32_t path : sink.mPath) {
        const PathSteps* sinkSteps = sink.FindPosition(path);
        const PathSteps* sourceSteps = source.FindPosition(path);
        if (!sinkSteps || sinkSteps->m_count == 0 || !sourceSteps || sourceSteps->m_count == 0)
            continue;
        // A difference is needed because path 1 starts at step 1 and the others at 0. The skipped
        // step makes a later path count one longer than it is: 4 moves on path 2 give 5 - 0 = 5,
        // the same as 5 moves on path 1, 6 - 1. The strict comparison below then keeps the earlier
        // path.
        const int32_t length = sinkSteps->m_steps[0] - sourceSteps->m_steps[0];
        if (!best || length < bestLength) {
            best = path;
            bestLength = length;
        }
    }
    return best;
}

TargetRoute RouteEnumeration::FindPathPipes(int32_t pPathIndex) const
{
    TargetRoute result;
    result.m_isChose.assign(m_records.size(), false);
    std::vector<BoardCell> onPath;
    std::optional<int32_t> startCompareIndex;
    std::optional<int32_t> endCompareIndex;
    for (int32_t row = 0; row < m_board.Rows(); ++row) {
        for (int32_t column = 0; column < m_board.Columns(); ++column) {
            const BoardCell cell{row, column};
            const std::optional<SearchCell> piece = m_board.At(cell);
            if (!piece)
                continue;
            const PathSteps* steps = m_records[m_board.IndexOf(cell)].FindPosition(pPathIndex);
            if (!steps || steps->m_count == 0)
                continue;
            result.m_isChose[m_board.IndexOf(cell)] = true;
            onPath.push_back(cell);
            if (piece->m_type == PumpType::StartPump)
                startCompareIndex = steps->m_steps[0];
            else if (piece->m_type == PumpType::EndPump)
                endCompareIndex = steps->m_steps[0];
        }
    }
    // A path that stopped short of a sink gives an empty result, dropping the flags set so far.
    if (!startCompareIndex || !endCompareIndex)
        return {};

    // A step without a piece is normal: with the source at 0, an elbow at 1 and the sink at 3,
    // nothing matches 2. A piece passed twice matches two values of t and so appears twice in the
    // route.
    for (int32_t t = *startCompareIndex; t <= *endCompareIndex; ++t) {
        for (const BoardCell cell : onPath) {
            for (const int32_t step : m_records[m_board.IndexOf(cell)].FindPosition(pPathIndex)->Steps()) {
                if (step == t)
                    result.m_route.push_back(cell);
            }
        }
    }
    result.m_found = true;
    RateTargetRoute(m_board, result);
    return result;
}

TargetRoute RouteEnumeration::ChosenRoute() const
{
    const std::optional<int32_t> path = GetEndPumpShortPath();
    return path ? FindPathPipes(*path) : TargetRoute{};
}

std::optional<int32_t> RouteEnumeration::FirstStepOn(BoardCell pCell, int32_t pPathIndex) const
{
    const PumpSearchRecord* record = RecordAt(pCell);
    const PathSteps* steps = record ? record->FindPosition(pPathIndex) : nullptr;
    if (!steps || steps->m_count == 0)
        return std::nullopt;
    // Slot 0 is the step recorded first. For a source or sink it is the only one; a piece passed
    // twice may hold its later step here.
    return steps->m_steps[0];
}

} // namespace Rillway
