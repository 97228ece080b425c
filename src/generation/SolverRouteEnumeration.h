// The solver's route search in full: every route of a candidate as a numbered path, as the exporter's search records them.
#pragma once

#include "board/PumpDirType.h"
#include "board/RouteEnumeration.h"
#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Rillway {

// The same walk as the game's RouteEnumeration, with the solver's own rule at
// a double elbow: no second-visit count, and every second way through it sets
// m_visitedRotateState back to 0 even while an earlier crossing of the same
// piece in state 1 is still open. A later crossing then takes state 0 as well,
// so this search also records some routes that cross a double elbow in both
// states, which the game never does.
//
// It is the reference the fast SolverRouteSearch is checked against; the
// records it keeps cost far more than the answer, so the loop never runs it.
class SolverRouteEnumeration {
public:
    explicit SolverRouteEnumeration(const SearchBoard& pBoard, EnumerationCap pCap = {});

    bool IsCapped() const { return m_capped; }
    int32_t PathCount() const { return m_pathIndex; }
    int64_t StepCount() const { return m_stepCount; }

    std::optional<BoardCell> StartPumpCell() const { return m_startPump; }
    std::optional<BoardCell> EndPumpCell() const { return m_endPump; }

    // The search fields of the piece at a cell (m_secondVisitCount stays 0); none for a blank cell or one off the board.
    const PumpSearchRecord* RecordAt(BoardCell pCell) const;
    std::span<const int32_t> EndPumpPaths() const;

    // The path GetEndPumpShortPath chooses, or none.
    std::optional<int32_t> GetEndPumpShortPath() const;
    // FindPathPipes steps 1 to 3, with the standard taps the route would give.
    TargetRoute FindPathPipes(int32_t pPathIndex) const;
    TargetRoute ChosenRoute() const;

    // m_startCompareIndex and m_endCompareIndex of a path: the first steps of the source and the sink on it.
    std::optional<int32_t> FirstStepOn(BoardCell pCell, int32_t pPathIndex) const;

private:
    void StartCheckWin();
    int32_t CheckNextPump(PumpDirType pExDirType, int32_t pPathIndex, int32_t pPumpIndex, BoardCell pNext);
    void RecursionMainAI(PumpDirType pExDirType, int32_t pPathIndex, int32_t pPumpIndex, BoardCell pAt, PumpType pType);
    void ContinueThrough(PumpDirType pExit, int32_t pPathIndex, int32_t pStep, BoardCell pAt);
    std::optional<int32_t> OpenNewPath(int32_t pPumpIndex);
    void RecordStep(BoardCell pCell, int32_t pPath, int32_t pStep);
    PumpSearchRecord& Record(BoardCell pCell) { return m_records[m_board.IndexOf(pCell)]; }

    SearchBoard m_board;
    EnumerationCap m_cap;
    std::vector<PumpSearchRecord> m_records;
    // The former-pieces list of the path being followed, as one stack (see RouteEnumeration).
    std::vector<BoardCell> m_formerPump;
    std::optional<BoardCell> m_startPump;
    std::optional<BoardCell> m_endPump;
    int32_t m_pathIndex = 1;
    int64_t m_stepCount = 0;
    bool m_capped = false;
};

} // namespace Rillway
