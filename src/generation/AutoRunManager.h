// The solver panel: one candidate about every second, laid out on the solver's board, searched, classified and exported.
#pragma once

#include "board/RLProxy.h"
#include "board/WinRotation.h"
#include "generation/SolverRouteSearch.h"
#include "platform/GameObject.h"
#include "platform/PanelManager.h"
#include "platform/Task.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Rillway {

class Pump;
class Scene;

class AutoRunManager : public PanelManager<AutoRunManager> {
public:
    static constexpr const char* kClassName = "AutoRunManager";
    // Each class takes this many levels per run; the counts start at 0 with every run.
    static constexpr int kLevelsPerClass = 100;

    // The panel as the tools host it: "PumpPanel" for the pieces and a hidden
    // "PumpTemplates" holding one template per piece kind, kind K at K - 1.
    static GameObject* CreatePanel(Scene& pScene);

    // Looks the panel up once, then starts the loop.
    void Init() override;
    void FindView() override;

    // Builds the next candidate and starts its check.
    void SelfGenLoadLevel();
    // Creates the piece of one cell code on the solver's board.
    void CheckPumpState(const std::string& state, int row, int column);
    // Waits a second, then searches, classifies and exports the candidate and builds the next.
    Task IsGameWin();

    // The solver's search on the solver's board.
    void StartCheckWin(Pump* pStartPump);
    Pump* CheckIfPumpExist(int pRow, int pColumn) const;
    // The ordered route the search chose (a piece crossed twice listed twice), or empty.
    std::vector<Pump*> GetEndPumpShortPath();
    // Marks the pieces on the chosen route as chosen and the others not, and orders the route.
    std::vector<Pump*> FindPathPipes();

    // The class of a shortest route of pPumpsCount pieces between source and
    // sink, counting it in; -1 for 9 or fewer and for a class already full.
    int GetAvailLevel(int pPumpsCount, int& pWhichLevel);
    // The same on the counts of any run, for the loop that runs without the panel.
    static int CountLevelIn(std::map<int, int>& pLevelDic, int pPumpsCount, int& pWhichLevel);
    // The class alone, counting nothing: -1, or 1 to 5.
    static int ClassOfRoute(int pPumpsCount);
    // Appends the generator's level to the export file of class pClassName.
    // False, with the reason logged and the loop stopped, when the file is
    // missing, has no marker or more than one, or cannot be written; the old
    // file is then left as it was.
    bool RecordGenData(int pClassName, int pWhichLevel);

    // Where the export files are; the data folder when empty.
    std::string m_exportFolder;
    // The tools' ends of the loop, which by itself runs for as long as the panel lives.
    int64_t m_candidateLimit = 0;
    bool m_stopWhenClassesFull = false;

    bool IsStopped() const { return m_isStopped; }
    bool StoppedOnError() const { return !m_stopError.empty(); }
    // "<path>: <problem>" when an export stopped the loop.
    const std::string& StopError() const { return m_stopError; }
    int64_t CandidateCount() const { return m_candidateCount; }
    // Levels exported to a class in this run; the one whose export failed is not counted.
    int ExportedCount(int pClass) const;
    bool AllClassesFull() const;
    std::string ExportPath(int pClass) const;

    std::vector<ObjectRef> m_PumpObjectList;
    std::vector<GameObject*> m_PumpTemplates;
    RLProxy::Grid m_PumpData;
    Pump* m_startPump = nullptr;
    Pump* m_endPump = nullptr;
    int m_whichLevel = -1;
    std::map<int, int> m_levelDic;
    std::string m_pumpData;
    std::string m_pumpClassData;
    std::string m_tempString;
    std::vector<std::string> m_tempStringArray;
    int m_startCompareIndex = 0;
    int m_endCompareIndex = 0;
    std::vector<Pump*> m_WinPumpData;
    GameObject* m_PumpPanel = nullptr;

private:
    // Ends the loop after an export error: logs the line and starts no candidate.
    bool StopOnError(int pClass, const std::string& pPath, const std::string& pProblem);

    SolverRouteSearch m_search;
    TargetRoute m_route;
    bool m_isStopped = false;
    std::string m_stopError;
    // GetAvailLevel counts a level in before its export is tried.
    int m_failedClass = 0;
    int64_t m_candidateCount = 0;
};

} // namespace Rillway
