// Designs the fixed-level catalogue from a seed: carved routes, distractors, and the game's own search as the judge.
#pragma once

#include "board/LevelCatalogue.h"
#include "board/RouteSearch.h"
#include "board/SearchBoard.h"
#include "generation/FixedLevelCurve.h"
#include "generation/FixedLevelRandom.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Rillway {

// What the game's search made of one level, for the curve table and the tests.
struct FixedLevelReport {
    int32_t m_level = 0;
    int32_t m_chapter = 0;
    bool m_isSheet4X6 = false;
    int32_t m_routePieces = 0;
    int32_t m_standardTaps = 0;
    // Boards tried before this one was kept.
    int64_t m_attempts = 0;
};

// One level is made as a designer would make it: carve a route from the
// source to the sink, give each route cell a kind whose passage fits, fill the
// other cells with blanks or distractors, and let the game's route search
// judge. Where the search finds a shortcut through a distractor, that
// distractor is changed (blocking the shortcut) while the route gets no
// shorter; a board whose target route lands in the level's band of route
// pieces is kept, its route pieces are turned away from their winning states
// to the level's standard taps, and it must not be won before the first tap.
// The same seed always gives the same catalogue.
class FixedLevelGenerator {
public:
    explicit FixedLevelGenerator(uint64_t pSeed) : m_random(pSeed) {}

    // Levels 1 to pCount; level 1 is always TutorialLevel(). Throws
    // std::runtime_error naming the level when no board meets its aim even
    // with the slack the generator allows, which takes a chapter setting that
    // the sheet cannot hold.
    LevelData Build(int32_t pCount);

    // One entry per level of the last Build.
    const std::vector<FixedLevelReport>& Reports() const { return m_reports; }

    // The hand-made first level: source, two straights, sink, with only the
    // first straight turned wrong, so that the tutorial's one tap wins.
    static LevelDataInfo TutorialLevel();

    // "Fixed12" for level 12.
    static std::string LevelID(int32_t pLevel);

private:
    // One route entry of a carve: the cell and the sides the water leaves by, before and here.
    struct CarveStep {
        BoardCell m_cell;
        PumpDirType m_in = PumpDirType::None;
        PumpDirType m_out = PumpDirType::None;
    };

    struct Carve {
        BoardCell m_source;
        BoardCell m_sink;
        // The route between the source and the sink; a cell crossed twice comes twice.
        std::vector<CarveStep> m_steps;
    };

    // The carve in progress.
    struct CarveWork {
        const FixedChapter* m_chapter = nullptr;
        // Chances of crossing the route laid so far, and of steering clear of it.
        int32_t m_selfCrossingPercent = 0;
        int32_t m_keepApartPercent = 0;
        int32_t m_rows = 0;
        int32_t m_columns = 0;
        int32_t m_length = 0;
        int64_t m_budget = 0;
        // Per cell: how often the route passes it, and its first step.
        std::vector<uint8_t> m_passes;
        std::vector<size_t> m_firstStep;

        bool Contains(BoardCell pCell) const
        {
            return pCell.row >= 0 && pCell.row < m_rows && pCell.column >= 0 && pCell.column < m_columns;
        }
        size_t IndexOf(BoardCell pCell) const { return static_cast<size_t>(pCell.row * m_columns + pCell.column); }
    };

    // The board being designed and what is known of it.
    struct Draft {
        SearchBoard m_board;
        // Per cell: part of the carved route, the source or the sink, which repairs never touch.
        std::vector<bool> m_fixed;
        TargetRoute m_route;
    };

    std::optional<LevelDataInfo> TryLevel(int32_t pLevel, const FixedLevelTarget& pTarget, int32_t pSlack,
                                          FixedLevelReport& pReport);
    std::optional<Carve> CarveRoute(const FixedChapter& pChapter, int32_t pRows, int32_t pColumns, int32_t pLength,
                                    bool pCrossesItself);
    bool Extend(CarveWork& pWork, Carve& pCarve, BoardCell pAt, PumpDirType pIn, bool pCrossing);
    Draft Furnish(const FixedChapter& pChapter, const Carve& pCarve, int32_t pRows, int32_t pColumns);
    SearchCell Distractor(const FixedChapter& pChapter, std::optional<PumpType> pOther);
    void BlockShortcuts(const FixedChapter& pChapter, Draft& pDraft, int32_t pRouteMin);
    bool ScrambleToTaps(Draft& pDraft, int32_t pTapsMin, int32_t pTapsMax, int32_t pTapsAim);
    bool Unseen(const Draft& pDraft, const LevelDataInfo& pLevel) const;
    void Remember(const Draft& pDraft, const LevelDataInfo& pLevel);

    FixedLevelRandom m_random;
    RouteSearch m_search;
    std::vector<FixedLevelReport> m_reports;
    // What earlier levels used, so that no level copies another: whole
    // boards, piece layouts (kinds without rotations) and target routes.
    std::set<std::string> m_boards;
    std::set<std::string> m_layouts;
    std::set<std::string> m_routes;
};

} // namespace Rillway
