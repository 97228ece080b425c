// The board controller: builds a level's board, traces the water, finds the
// target route, rates the taps and starts the water flow.
#pragma once

#include "board/LevelCatalogue.h"
#include "board/RLProxy.h"
#include "board/RouteEnumeration.h"
#include "board/SearchBoard.h"
#include "board/WinRotation.h"
#include "platform/PanelManager.h"
#include "platform/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class Pump;

class RillwayGamePanelManager : public PanelManager<RillwayGamePanelManager> {
public:
    static constexpr const char* kClassName = "RillwayGamePanelManager";
    using Route = RLProxy::Route;

    // Lifecycle.
    void FindView() override;
    void Init() override;
    void SetMaskActive(bool pActive);

    // Loading.
    void LoadLevel(int level);
    void SelfGenLoadLevel(int pLevel, int pDay);
    // Plays a level from neither catalogue, a designer's level file, with
    // pName as its caption: its win stores no stars or progress, and the
    // tutorial does not point on it. Either catalogue's loader ends it.
    void LoadLevelFile(LevelDataInfo pLevel, std::string pName);
    // The level file again from the start, as a restart or a replay.
    void ReloadLevelFile();
    bool IsLevelFile() const { return m_levelFile.has_value(); }
    // The caption of the level file being played.
    const std::string& LevelFileName() const { return m_levelFileName; }
    void CheckPumpState(const NodeDataInfo* nodeDataInfo, int row, int column);
    void UpdatePumpData();
    // The catalogues, loaded from the data folder on first use.
    static const LevelData& FixedLevels();
    static const LevelDailyData& DailyLevels();
    // Plays other catalogues from now on (tests, a designer's trial levels).
    static void UseCatalogues(LevelData fixedLevels, LevelDailyData dailyLevels);
    // Loads both catalogues from the data folder now, as the game does before
    // it starts, so that a malformed one stops it before anything is touched:
    // the one-line error naming the file and the place, or none.
    static std::optional<std::string> LoadCatalogues();
    // The element of a daily challenge's pDays day records that day pDay plays.
    static int DailyDayIndex(int pDay, std::size_t pDays);

    // The water walk: 1 when it reached the sink and no water was started.
    int CheckIfPlayerWin(bool pPlayFlow);
    Pump* CheckIfPumpExist(int pRow, int pColumn) const;
    // The route search, one second after a load.
    Task IsGameWin(bool isAutoGen);
    // The search itself, as the waiting task runs it.
    void SearchTargetRoute();
    void CompareWinPipe(Pump* pForePump, Pump* pPump, Pump* pNextPump);
    bool ComparePipe(Pump* pForePump, Pump* pPump, Pump* pNextPump);
    void GetNextEndWinPath();

    // Rating.
    void GetStandareClicks(Pump* pPump);
    float GetMyScorePersent() const;
    // A level resumed where it was left, right after its load: the counters it
    // was saved with, which the route search that follows keeps instead of
    // starting the taps at zero and the standard from the pieces as they stand.
    void ResumeRating(int pStandard, int pTaps, int pRoutePieces);

    // Water flow: the route entry at `index` with the moves into and out of it.
    Pump* GetNextAnimDir(int index, int& foreWinState, int& nextWinState);

    std::vector<GameObject*> m_PumpTemplates;
    int m_CurrLevel = 0;
    int m_CurrAutoGenLevel = 0;
    int m_CurrAutoGenDay = 0;
    float _oneTimeBattleTime = 0;
    std::vector<ObjectRef> m_PumpObjectList;
    Pump* m_foreAnimPumpData = nullptr;
    Pump* m_currAnimPumpData = nullptr;
    Pump* m_nextAnimPumpData = nullptr;
    std::shared_ptr<Route> m_WinPumpData = std::make_shared<Route>();
    RLProxy::Grid m_PumpData;
    Pump* m_startPump = nullptr;
    Pump* m_endPump = nullptr;
    int m_endNextWinIndex = 0;
    int m_standareClicks = 0;
    int m_totalClicks = 0;
    int m_winPumpsCount = 0;
    std::shared_ptr<Route> m_PlayerWinSetData = std::make_shared<Route>();
    GameObject* m_Mask = nullptr;
    GameObject* m_PumpPanel = nullptr;

private:
    // The templates in plumbID order, from the panel's template holder.
    const std::vector<GameObject*>& Templates();
    // Steps shared by both loaders once the record is known.
    void BuildBoard(const LevelDataInfo& level, bool sheet4X6);
    void RemoveBoardObjects();
    void LayOutBoard(bool sheet4X6);
    // The win steps, run once per walk that reached the sink through a pipe piece.
    void RunWinSteps(bool pPlayFlow);
    // The current board as the search sees it.
    SearchBoard Snapshot() const;
    // Copies a route found by a search onto the pieces, the store and the counters.
    void ApplyTargetRoute(const TargetRoute& route);
    void UpdateRemoveOffRouteHint();

    std::optional<LevelDataInfo> m_levelFile;
    std::string m_levelFileName;
    // Every route of the board, made on the first GetNextEndWinPath after a search.
    std::shared_ptr<RouteEnumeration> m_enumeration;
    // Set by ResumeRating until the load's search has kept it; any load forgets it.
    std::optional<int> m_resumedStandard;
};

} // namespace Rillway
