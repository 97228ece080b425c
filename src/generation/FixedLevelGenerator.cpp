// Carving, furnishing, repairing and scrambling the boards of the fixed levels.
#include "generation/FixedLevelGenerator.h"

#include "board/BoardPicture.h"

#include "board/PumpPassages.h"
#include "board/PumpTemplateIndex.h"
#include "board/WaterWalk.h"
#include "board/WinRotation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace Rillway {

namespace {

// The tutorial as the designer drew it: kind letter and rotation state
// (I straight, L elbow, S source, E sink), "." for a blank cell.
constexpr const char* kTutorialPicture = R"(
    .  .  .  .
    .  L1 I0 .
    S3 I1 I0 E0
    .  I1 L3 .
    .  .  .  .
    .  .  .  .
)";

constexpr std::array<PumpType, 4> kDistractorKinds{PumpType::SingleLine, PumpType::SingleCurve, PumpType::DoubleLine,
                                                   PumpType::DoubleCurve};

// Enough for the rare level whose first boards all miss; each try takes a few microseconds.
constexpr int64_t kTriesPerSlack = 400;
constexpr int32_t kMaxSlack = 2;
// Steps of one carve before it gives up and starts from another source.
constexpr int64_t kCarveBudget = 4000;
// Share of carve steps that steer clear of cells beside the route already
// laid: a route that runs alongside itself invites shortcuts through its own elbows.
constexpr int32_t kKeepApartPercent = 85;
// A route meant to cross itself has to come back beside itself first.
constexpr int32_t kKeepApartWhenCrossingPercent = 40;
// Changes tried on one board before it is given up.
constexpr int32_t kRepairRounds = 48;
constexpr int32_t kScrambleRounds = 200;
constexpr int32_t kDistractorRedraws = 8;

PumpDirType TurnLeft(PumpDirType pSide)
{
    switch (pSide) {
    case PumpDirType::Top: return PumpDirType::Left;
    case PumpDirType::Left: return PumpDirType::Bottom;
    case PumpDirType::Bottom: return PumpDirType::Right;
    case PumpDirType::Right: return PumpDirType::Top;
    case PumpDirType::None: break;
    }
    return PumpDirType::None;
}

PumpDirType TurnRight(PumpDirType pSide) { return OppositeSide(TurnLeft(pSide)); }

bool Perpendicular(PumpDirType pA, PumpDirType pB) { return pA != pB && pA != OppositeSide(pB); }

// The source's rotation state that opens it towards a side (Top, Left, Bottom, Right for 0 to 3).
int32_t SourceStateFacing(PumpDirType pSide)
{
    switch (pSide) {
    case PumpDirType::Top: return 0;
    case PumpDirType::Left: return 1;
    case PumpDirType::Bottom: return 2;
    case PumpDirType::Right: return 3;
    case PumpDirType::None: break;
    }
    return 0;
}

constexpr std::array<PumpDirType, 4> kSides{PumpDirType::Top, PumpDirType::Right, PumpDirType::Bottom,
                                            PumpDirType::Left};

std::string BoardKey(const LevelDataInfo& pLevel)
{
    std::string key = pLevel.isSheet4X6 ? "4:" : "6:";
    for (const NodeDataInfo& node : pLevel.nodeDataInfo)
        key += std::to_string(node.plumbID) + "/" + std::to_string(node.rotate) + ";";
    return key;
}

// The kinds without the rotations, but with the source's opening, which the player cannot change.
std::string LayoutKey(const LevelDataInfo& pLevel)
{
    std::string key = pLevel.isSheet4X6 ? "4:" : "6:";
    for (const NodeDataInfo& node : pLevel.nodeDataInfo) {
        key += std::to_string(node.plumbID);
        if (node.plumbID == PlumbIDOf(PumpType::StartPump))
            key.append("/").append(std::to_string(node.rotate));
        key += ";";
    }
    return key;
}

bool CrossesItself(const TargetRoute& pRoute)
{
    for (size_t i = 0; i < pRoute.m_route.size(); ++i)
        if (std::find(pRoute.m_route.begin() + static_cast<std::ptrdiff_t>(i) + 1, pRoute.m_route.end(), pRoute.m_route[i]) !=
            pRoute.m_route.end())
            return true;
    return false;
}

std::string RouteKey(const TargetRoute& pRoute, bool pIsSheet4X6)
{
    std::string key = pIsSheet4X6 ? "4:" : "6:";
    for (const BoardCell& cell : pRoute.m_route)
        key += NodeID(cell.row, cell.column) + ";";
    return key;
}

} // namespace

std::string FixedLevelGenerator::LevelID(int32_t pLevel) { return "Fixed" + std::to_string(pLevel); }

LevelDataInfo FixedLevelGenerator::TutorialLevel()
{
    const SearchBoard board = BoardFromPicture(kTutorialPicture, SearchBoard::kSheet4Rows, SearchBoard::kSheet4Columns);
    return LevelFromBoard(board, LevelID(1), true);
}

LevelData FixedLevelGenerator::Build(int32_t pCount)
{
    LevelData data;
    m_reports.clear();
    m_boards.clear();
    m_layouts.clear();
    m_routes.clear();
    for (int32_t level = 1; level <= pCount; ++level) {
        FixedLevelReport report;
        report.m_level = level;
        report.m_chapter = FixedLevelCurve::ChapterOf(level);
        std::optional<LevelDataInfo> made;
        if (level == 1) {
            made = TutorialLevel();
            Draft tutorial;
            tutorial.m_board = SearchBoardFromLevel(*made);
            tutorial.m_route = m_search.Run(tutorial.m_board);
            Remember(tutorial, *made);
            report.m_isSheet4X6 = made->isSheet4X6;
            report.m_routePieces = tutorial.m_route.m_winPumpsCount;
            report.m_standardTaps = tutorial.m_route.m_standareClicks;
        }
        const FixedLevelTarget target = FixedLevelCurve::TargetFor(level);
        // A level that keeps missing its aim is let off by one more route piece and tap either way.
        for (int32_t slack = 0; !made && slack <= kMaxSlack; ++slack)
            for (int64_t tries = 0; !made && tries < kTriesPerSlack; ++tries)
                made = TryLevel(level, target, slack, report);
        if (!made)
            throw std::runtime_error(LevelID(level) + ": no board met its aim of " + std::to_string(target.m_routePieces) +
                                     " route pieces and " + std::to_string(target.m_standardTaps) + " standard taps");
        data.levelDataInfo.push_back(std::move(*made));
        m_reports.push_back(report);
    }
    return data;
}

std::optional<LevelDataInfo> FixedLevelGenerator::TryLevel(int32_t pLevel, const FixedLevelTarget& pTarget,
                                                          int32_t pSlack, FixedLevelReport& pReport)
{
    ++pReport.m_attempts;
    const FixedChapter& chapter = FixedLevelCurve::Chapter(pTarget.m_chapter);
    const int32_t rows = chapter.m_isSheet4X6 ? SearchBoard::kSheet4Rows : SearchBoard::kSheet6Rows;
    const int32_t columns = chapter.m_isSheet4X6 ? SearchBoard::kSheet4Columns : SearchBoard::kSheet6Columns;
    // The aim itself first; a level that keeps missing it is let off by pSlack either way, within the chapter's band.
    auto window = [pSlack](int32_t pAim, int32_t pMin, int32_t pMax) {
        return std::pair{std::max({1, pMin, pAim - pSlack}), std::min(pMax, pAim + pSlack)};
    };
    const auto [routeMin, routeMax] = window(pTarget.m_routePieces, chapter.m_routeMin, chapter.m_routeMax);
    const auto [tapsMin, tapsMax] = window(pTarget.m_standardTaps, chapter.m_tapsMin, chapter.m_tapsMax);

    // Shortcuts the repairs cannot block take a piece or two off the carve, so carve a little long.
    const std::optional<Carve> carve =
        CarveRoute(chapter, rows, columns, m_random.Between(routeMin, routeMax + 1), pTarget.m_crossesItself);
    if (!carve)
        return std::nullopt;
    Draft draft = Furnish(chapter, *carve, rows, columns);
    BlockShortcuts(chapter, draft, routeMin);
    if (!draft.m_route.m_found || draft.m_route.m_winPumpsCount < routeMin || draft.m_route.m_winPumpsCount > routeMax)
        return std::nullopt;
    if (pTarget.m_crossesItself && !CrossesItself(draft.m_route))
        return std::nullopt;
    if (!ScrambleToTaps(draft, tapsMin, tapsMax, pTarget.m_standardTaps))
        return std::nullopt;

    LevelDataInfo level = LevelFromBoard(draft.m_board, LevelID(pLevel), chapter.m_isSheet4X6);
    if (!Unseen(draft, level))
        return std::nullopt;
    Remember(draft, level);
    pReport.m_isSheet4X6 = chapter.m_isSheet4X6;
    pReport.m_routePieces = draft.m_route.m_winPumpsCount;
    pReport.m_standardTaps = draft.m_route.m_standareClicks;
    return level;
}

std::optional<FixedLevelGenerator::Carve> FixedLevelGenerator::CarveRoute(const FixedChapter& pChapter, int32_t pRows,
                                                                          int32_t pColumns, int32_t pLength,
                                                                          bool pCrossesItself)
{
    CarveWork work;
    work.m_chapter = &pChapter;
    work.m_selfCrossingPercent = pCrossesItself ? 100 : pChapter.m_selfCrossingPercent;
    work.m_keepApartPercent = pCrossesItself ? kKeepApartWhenCrossingPercent : kKeepApartPercent;
    work.m_rows = pRows;
    work.m_columns = pColumns;
    work.m_length = pLength;
    work.m_budget = kCarveBudget;
    work.m_passes.assign(static_cast<size_t>(pRows * pColumns), 0);
    work.m_firstStep.assign(static_cast<size_t>(pRows * pColumns), 0);

    Carve carve;
    carve.m_source = {m_random.Between(0, pRows - 1), m_random.Between(0, pColumns - 1)};
    std::vector<PumpDirType> openings;
    for (PumpDirType side : kSides)
        if (work.Contains(NeighbourThrough(carve.m_source, side)))
            openings.push_back(side);
    const PumpDirType opening = openings[static_cast<size_t>(m_random.Below(openings.size()))];
    // The source counts as passed twice, so the route never comes back to it.
    work.m_passes[work.IndexOf(carve.m_source)] = 2;
    const BoardCell first = NeighbourThrough(carve.m_source, opening);
    work.m_passes[work.IndexOf(first)] = 1;
    if (!Extend(work, carve, first, opening, false))
        return std::nullopt;
    // Passed twice: the source, as marked above, and any crossing the route came back over.
    if (pCrossesItself && std::count(work.m_passes.begin(), work.m_passes.end(), 2) < 2)
        return std::nullopt;
    return carve;
}

// Depth first, one route entry per call: pAt is entered by water that left
// its neighbour through pIn. pCrossing marks a second pass over a straight
// laid earlier, which makes it a crossing and must go straight on.
bool FixedLevelGenerator::Extend(CarveWork& pWork, Carve& pCarve, BoardCell pAt, PumpDirType pIn, bool pCrossing)
{
    if (--pWork.m_budget < 0)
        return false;
    pCarve.m_steps.push_back({pAt, pIn, PumpDirType::None});
    const size_t step = pCarve.m_steps.size() - 1;
    if (!pCrossing)
        pWork.m_firstStep[pWork.IndexOf(pAt)] = step;
    const bool last = static_cast<int32_t>(pCarve.m_steps.size()) == pWork.m_length;

    std::vector<PumpDirType> ways{pIn};
    if (!pCrossing) {
        std::array<PumpDirType, 2> turns{TurnLeft(pIn), TurnRight(pIn)};
        if (m_random.Chance(50))
            std::swap(turns[0], turns[1]);
        if (m_random.Chance(pWork.m_chapter->m_straightPercent))
            ways = {pIn, turns[0], turns[1]};
        else
            ways = {turns[0], turns[1], pIn};
        auto besideRoute = [&](PumpDirType pWay) {
            const BoardCell next = NeighbourThrough(pAt, pWay);
            for (PumpDirType side : kSides) {
                const BoardCell beside = NeighbourThrough(next, side);
                if (beside != pAt && pWork.Contains(beside) && pWork.m_passes[pWork.IndexOf(beside)] > 0)
                    return true;
            }
            return false;
        };
        if (m_random.Chance(pWork.m_keepApartPercent))
            std::stable_partition(ways.begin(), ways.end(), [&](PumpDirType pWay) { return !besideRoute(pWay); });
    }

    for (PumpDirType way : ways) {
        pCarve.m_steps[step].m_out = way;
        const BoardCell next = NeighbourThrough(pAt, way);
        if (!pWork.Contains(next))
            continue;
        uint8_t& passes = pWork.m_passes[pWork.IndexOf(next)];
        if (last) {
            if (passes == 0) {
                pCarve.m_sink = next;
                return true;
            }
            continue;
        }
        if (passes == 0) {
            passes = 1;
            if (Extend(pWork, pCarve, next, way, false))
                return true;
            passes = 0;
        } else if (passes == 1 && m_random.Chance(pWork.m_selfCrossingPercent)) {
            const CarveStep& earlier = pCarve.m_steps[pWork.m_firstStep[pWork.IndexOf(next)]];
            if (earlier.m_in == earlier.m_out && Perpendicular(earlier.m_in, way)) {
                passes = 2;
                if (Extend(pWork, pCarve, next, way, true))
                    return true;
                passes = 1;
            }
        }
        if (pWork.m_budget < 0)
            break;
    }
    pCarve.m_steps.pop_back();
    return false;
}

FixedLevelGenerator::Draft FixedLevelGenerator::Furnish(const FixedChapter& pChapter, const Carve& pCarve, int32_t pRows,
                                                        int32_t pColumns)
{
    Draft draft;
    draft.m_board = SearchBoard(pRows, pColumns);
    draft.m_fixed.assign(static_cast<size_t>(pRows * pColumns), false);
    SearchBoard& board = draft.m_board;
    board.Set(pCarve.m_source, SearchCell{PumpType::StartPump, SourceStateFacing(pCarve.m_steps.front().m_in)});
    board.Set(pCarve.m_sink, SearchCell{PumpType::EndPump, 0});
    draft.m_fixed[board.IndexOf(pCarve.m_source)] = true;
    draft.m_fixed[board.IndexOf(pCarve.m_sink)] = true;
    for (const CarveStep& step : pCarve.m_steps) {
        const size_t at = board.IndexOf(step.m_cell);
        PumpType type = PumpType::SingleLine;
        if (draft.m_fixed[at]) // the second pass: the route crosses itself here
            type = PumpType::DoubleLine;
        else if (step.m_in == step.m_out)
            type = m_random.Chance(pChapter.m_crossingPercent) ? PumpType::DoubleLine : PumpType::SingleLine;
        else
            type = m_random.Chance(pChapter.m_doubleElbowPercent) ? PumpType::DoubleCurve : PumpType::SingleCurve;
        board.Set(step.m_cell, SearchCell{type, 0});
        draft.m_fixed[at] = true;
    }
    for (int32_t row = 0; row < pRows; ++row) {
        for (int32_t column = 0; column < pColumns; ++column) {
            const BoardCell cell{row, column};
            if (draft.m_fixed[board.IndexOf(cell)])
                continue;
            if (m_random.Chance(pChapter.m_blankPercent))
                board.Clear(cell);
            else
                board.Set(cell, Distractor(pChapter, std::nullopt));
        }
    }
    draft.m_route = m_search.Run(board);
    return draft;
}

SearchCell FixedLevelGenerator::Distractor(const FixedChapter& pChapter, std::optional<PumpType> pOther)
{
    std::vector<int32_t> weights(pChapter.m_distractorWeights.begin(), pChapter.m_distractorWeights.end());
    for (size_t i = 0; i < kDistractorKinds.size(); ++i)
        if (pOther == kDistractorKinds[i])
            weights[i] = 0;
    const PumpType type = kDistractorKinds[m_random.Weighted(weights)];
    return {type, m_random.Between(0, PumpRotateCount(type) - 1)};
}

// The search takes the shortest route, so a distractor it passes is a
// shortcut past the carved route: change that piece and keep the change when
// the route did not get shorter. The carved route itself is never touched, so
// a route always remains.
void FixedLevelGenerator::BlockShortcuts(const FixedChapter& pChapter, Draft& pDraft, int32_t pRouteMin)
{
    SearchBoard& board = pDraft.m_board;
    for (int32_t round = 0; round < kRepairRounds; ++round) {
        if (!pDraft.m_route.m_found || pDraft.m_route.m_winPumpsCount >= pRouteMin)
            return;
        std::vector<BoardCell> shortcut;
        for (const BoardCell& cell : pDraft.m_route.m_route)
            if (!pDraft.m_fixed[board.IndexOf(cell)] && std::find(shortcut.begin(), shortcut.end(), cell) == shortcut.end())
                shortcut.push_back(cell);
        if (shortcut.empty())
            return;
        const BoardCell cell = shortcut[static_cast<size_t>(m_random.Below(shortcut.size()))];
        const std::optional<SearchCell> before = board.At(cell);
        if (pChapter.m_blankPercent > 0 && m_random.Chance(50))
            board.Clear(cell);
        else
            board.Set(cell, Distractor(pChapter, before ? std::optional(before->m_type) : std::nullopt));
        TargetRoute after = m_search.Run(board);
        if (after.m_found && after.m_winPumpsCount >= pDraft.m_route.m_winPumpsCount)
            pDraft.m_route = std::move(after);
        else
            board.Set(cell, before);
    }
}

// The search chose its route from the kinds alone, so the rotations of the
// route's pieces set the standard taps freely: a local search towards the aim.
bool FixedLevelGenerator::ScrambleToTaps(Draft& pDraft, int32_t pTapsMin, int32_t pTapsMax, int32_t pTapsAim)
{
    SearchBoard& board = pDraft.m_board;
    const std::vector<BoardCell>& route = pDraft.m_route.m_route;
    std::vector<BoardCell> pieces;
    for (size_t i = 1; i + 1 < route.size(); ++i)
        if (std::find(pieces.begin(), pieces.end(), route[i]) == pieces.end())
            pieces.push_back(route[i]);
    if (pieces.empty())
        return false;
    auto turn = [&](BoardCell pCell, int32_t pState) {
        board.Set(pCell, SearchCell{board.At(pCell)->m_type, pState});
    };
    auto randomState = [&](BoardCell pCell) { return m_random.Between(0, PumpRotateCount(board.At(pCell)->m_type) - 1); };
    auto taps = [&] {
        TargetRoute rated = pDraft.m_route;
        RateTargetRoute(board, rated);
        return rated.m_standareClicks;
    };
    for (const BoardCell& cell : pieces)
        turn(cell, randomState(cell));
    int32_t current = taps();
    for (int32_t round = 0; round < kScrambleRounds && current != pTapsAim; ++round) {
        const BoardCell cell = pieces[static_cast<size_t>(m_random.Below(pieces.size()))];
        const int32_t before = board.At(cell)->m_currRotateState;
        turn(cell, randomState(cell));
        const int32_t after = taps();
        if (std::abs(after - pTapsAim) <= std::abs(current - pTapsAim))
            current = after;
        else
            turn(cell, before);
    }
    if (current < pTapsMin || current > pTapsMax)
        return false;

    // Another way to the sink may lie open as dealt; turn the other pieces again until none does.
    for (int32_t redraw = 0; WaterWalk(board).m_reachedSink; ++redraw) {
        if (redraw == kDistractorRedraws)
            return false;
        for (int32_t row = 0; row < board.Rows(); ++row) {
            for (int32_t column = 0; column < board.Columns(); ++column) {
                const BoardCell cell{row, column};
                const std::optional<SearchCell> piece = board.At(cell);
                if (piece && IsPipeKind(piece->m_type) && std::find(pieces.begin(), pieces.end(), cell) == pieces.end())
                    turn(cell, randomState(cell));
            }
        }
    }
    // The game searches the board as it is dealt; its answer is the one that counts.
    pDraft.m_route = m_search.Run(board);
    return pDraft.m_route.m_found && pDraft.m_route.m_standareClicks == current;
}

bool FixedLevelGenerator::Unseen(const Draft& pDraft, const LevelDataInfo& pLevel) const
{
    return !m_boards.contains(BoardKey(pLevel)) && !m_layouts.contains(LayoutKey(pLevel)) &&
           !m_routes.contains(RouteKey(pDraft.m_route, pLevel.isSheet4X6));
}

void FixedLevelGenerator::Remember(const Draft& pDraft, const LevelDataInfo& pLevel)
{
    m_boards.insert(BoardKey(pLevel));
    m_layouts.insert(LayoutKey(pLevel));
    m_routes.insert(RouteKey(pDraft.m_route, pLevel.isSheet4X6));
}

} // namespace Rillway
