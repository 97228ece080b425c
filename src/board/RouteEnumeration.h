// The route search in full: every route of the board as a numbered path, exactly as the game's search records them.
#pragma once

#include "board/PumpDirType.h"
#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Rillway {

// Every elbow and double elbow on a route doubles the ways behind it, so a
// board can hold more paths than fit in memory or in a frame. The cap stops
// the enumeration once either limit is passed; 0 means no limit. A capped
// enumeration keeps what it had recorded, so GetNextEndWinPath still cycles
// through the routes found so far, and IsCapped says the list is incomplete.
struct EnumerationCap {
    // Path numbers handed out, path 1 included: the path that would pass the limit is not opened.
    int64_t m_maxPaths = 0;
    // Pieces entered (RecursionMainAI calls); the call that would pass the limit does nothing.
    int64_t m_maxSteps = 0;

    // For the game's GetNextEndWinPath: about 0.2 s and 100 MB on this
    // project's machine at the worst, far above what any catalogue level needs.
    static constexpr EnumerationCap ForGame() { return {200'000, 4'000'000}; }
};

// One path's steps on a piece. A piece is passed at most twice by one path
// (the crossing and the double elbow; the others once), so two slots do.
struct PathSteps {
    int32_t m_path = 0;
    int32_t m_count = 0;
    std::array<int32_t, 2> m_steps{};

    std::span<const int32_t> Steps() const { return {m_steps.data(), static_cast<size_t>(m_count)}; }
};

// The search fields a piece carries, named as on the piece.
struct PumpSearchRecord {
    // The path numbers that reached this piece, in the order they did.
    std::vector<int32_t> mPath;
    // For each path number, its steps on this piece; kept by path number.
    std::vector<PathSteps> m_position;
    int32_t m_rotateVisitedCount = 0;
    int32_t m_secondVisitCount = 0;
    int32_t m_visitedRotateState = 0;

    const PathSteps* FindPosition(int32_t pPath) const;
};

// How a route may cross a double elbow a second time. The game keeps a count of
// the state-1 crossings still open, so one route uses one state for both
// crossings; the level generator's solver keeps no such count and forgets the
// state after every second way, so the crossings that follow may take state 0.
enum class DoubleElbowRule { Game, Solver };

class RouteEnumeration {
public:
    // Runs the whole search at once (the steps of IsGameWin before the choice).
    explicit RouteEnumeration(const SearchBoard& pBoard, EnumerationCap pCap = {},
                              DoubleElbowRule pRule = DoubleElbowRule::Game);

    // True when the cap stopped the search; the records are then a prefix of the full ones.
    bool IsCapped() const { return m_capped; }
    // m_pathIndex: the last path number handed out.
    int32_t PathCount() const { return m_pathIndex; }
    // Pieces entered by the search.
    int64_t StepCount() const { return m_stepCount; }

    // m_startPump and m_endPump: the last source and the last sink in board order.
    std::optional<BoardCell> StartPumpCell() const { return m_startPump; }
    std::optional<BoardCell> EndPumpCell() const { return m_endPump; }

    // The search fields of the piece at a cell; none for a blank cell or one off the board.
    const PumpSearchRecord* RecordAt(BoardCell pCell) const;

    // The sink's mPath: the paths that reached it, in the order they did.
    // GetNextEndWinPath cycles through these.
    std::span<const int32_t> EndPumpPaths() const;

    // The path GetEndPumpShortPath chooses, or none when no path reached the sink.
    std::optional<int32_t> GetEndPumpShortPath() const;

    // The target route FindPathPipes builds for a path that reached a sink;
    // not found for any other number.
    TargetRoute FindPathPipes(int32_t pPathIndex) const;

    // FindPathPipes of the chosen path, or not found.
    TargetRoute ChosenRoute() const;

    // m_startCompareIndex and m_endCompareIndex of a path: the first steps of the source and the sink on it.
    std::optional<int32_t> FirstStepOn(BoardCell pCell, int32_t pPathIndex) const;

private:
    void StartCheckWin();
    int32_t CheckNextPump(PumpDirType pExDirType, int32_t pPathIndex, int32_t pPumpIndex, BoardCell pNext);
    void RecursionMainAI(PumpDirType pExDirType, int32_t pPathIndex, int32_t pPumpIndex, BoardCell pAt, PumpType pType);
    void ContinueThrough(PumpDirType pExit, int32_t pPathIndex, int32_t pStep, BoardCell pAt);
    void TakeDoubleCurveSecondWay(PumpDirType pExit, int32_t pPathIndex, int32_t pStep, BoardCell pAt);
    std::optional<int32_t> OpenNewPath(int32_t pPumpIndex);
    void RecordStep(BoardCell pCell, int32_t pPath, int32_t pStep);
    PumpSearchRecord& Record(BoardCell pCell) { return m_records[m_board.IndexOf(pCell)]; }

    SearchBoard m_board;
    EnumerationCap m_cap;
    DoubleElbowRule m_rule;
    std::vector<PumpSearchRecord> m_records;
    // The former-pieces list of the path being followed. The game hands each
    // second way a copy taken before the first way ran; since nothing reads
    // the list after the first way has returned, one stack that drops each
    // piece on the way back holds the same content at every point it is read.
    std::vector<BoardCell> m_formerPump;
    std::optional<BoardCell> m_startPump;
    std::optional<BoardCell> m_endPump;
    int32_t m_pathIndex = 1;
    int64_t m_stepCount = 0;
    bool m_capped = false;
};

} // namespace Rillway
