/*
 * Builds a board from a level record, finds its target route, tests whether the player's water
 * reaches the sink, and rates the play. The three loaders keep one order: empty the store and
 * remove the old pieces, set the sheet flag, build, then stop pending tasks and start the delayed
 * search. After building, the win test, the search and the hints read the pieces through RLProxy.
 * The target route is one list shared with the store; on a win that plays the flow, the player's
 * own route takes its place there, and GetNextAnimDir then follows it.
 */
#include "board/RillwayGamePanelManager.h"

#include "board/AnimManager.h"
#include "board/BoardHost.h"
#include "board/Pump.h"
#include "board/ProfileKeys.h"
#include "board/PumpDirType.h"
#include "board/RouteSearch.h"
#include "board/WaterWalk.h"
#include "platform/GameContext.h"
#include "platform/GameObject.h"
#include "platform/GridLayout.h"
#include "platform/PreferenceBatch.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"

#include <algorithm>

namespace Rillway {

namespace {

// Both sheets come out equally wide: 4 cells of 210 and 6 cells of 140 are both 840.
constexpr float kCell4Wide = 210;
constexpr float kCell6Wide = 140;

BoardCell CellOf(const Pump* p) { return {p->row, p->column}; }

// The movement code from one route entry to the next: 1 down, 3 up, 2 left, 4 right.
int Direction(const Pump* a, const Pump* b)
{
    if (a->row < b->row)
        return 1;
    if (a->row > b->row)
        return 3;
    if (b->column < a->column)
        return 2;
    if (a->column < b->column)
        return 4;
    return -10;
}

} // namespace

void RillwayGamePanelManager::FindView()
{
    m_PumpPanel = ViewLookup::Object(gameObject(), "PumpPanel");
    m_Mask = ViewLookup::Object(gameObject(), "mask");
}

void RillwayGamePanelManager::Init()
{
    LifecycleGuard(false);
    BoardHost::Get().ResetExplodeHint();
    SetMaskActive(false);
}

void RillwayGamePanelManager::SetMaskActive(bool pActive)
{
    if (m_Mask)
        m_Mask->SetActive(pActive);
}

// The list is filled on the first call that finds the holder; while it is empty, each call looks
// again. A plumbID is used as an index into it, so the order of the holder's children decides
// which piece a level record gets.
const std::vector<GameObject*>& RillwayGamePanelManager::Templates()
{
    if (m_PumpTemplates.empty())
        if (GameObject* holder = ViewLookup::Object(gameObject(), "PumpTemplates"))
            for (const auto& t : holder->children())
                m_PumpTemplates.push_back(t.get());
    return m_PumpTemplates;
}

namespace {
// The catalogues a game plays, kept by the game.
struct PlayedCatalogues {
    std::optional<LevelData> m_fixed;
    std::optional<LevelDailyData> m_daily;
};

PlayedCatalogues& Catalogues() { return GameContext::Required("the played catalogues").Part<PlayedCatalogues>(); }
} // namespace

// The file is read on first use and kept. If reading throws, the optional stays empty and the next
// call tries again.
const LevelData& RillwayGamePanelManager::FixedLevels()
{
    std::optional<LevelData>& fixed = Catalogues().m_fixed;
    if (!fixed)
        fixed = LoadLevelData(Resources::PathOf("Data/LevelData"));
    return *fixed;
}

const LevelDailyData& RillwayGamePanelManager::DailyLevels()
{
    std::optional<LevelDailyData>& daily = Catalogues().m_daily;
    if (!daily)
        daily = LoadLevelDailyData(Resources::PathOf("Data/LevelDailyData"));
    return *daily;
}

// Replaces the records themselves, so a reference into FixedLevels or DailyLevels must not be held
// across this call.
void RillwayGamePanelManager::UseCatalogues(LevelData fixedLevels, LevelDailyData dailyLevels)
{
    PlayedCatalogues& catalogues = Catalogues();
    catalogues.m_fixed = std::move(fixedLevels);
    catalogues.m_daily = std::move(dailyLevels);
}

// Both files are read into locals before either is put in place, so when the second one fails the
// catalogues in use remain untouched. The result is the error text, or no value on success.
std::optional<std::string> RillwayGamePanelManager::LoadCatalogues()
{
    try {
        LevelData fixedLevels = LoadLevelData(Resources::PathOf("Data/LevelData"));
        LevelDailyData dailyLevels = LoadLevelDailyData(Resources::PathOf("Data/LevelDailyData"));
        UseCatalogues(std::move(fixedLevels), std::move(dailyLevels));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::nullopt;
}

// Levels count from 1, so level 1 is the record at index 0.
void RillwayGamePanelManager::LoadLevel(int level)
{
    // Checked first: a level that does not exist must not restart the timer of
    // the level being played.
    const auto& levels = FixedLevels().levelDataInfo;
    if (level < 1 || level > static_cast<int>(levels.size())) {
        Log("fixed level " + std::to_string(level) + " is not in the catalogue; nothing loaded");
        return;
    }
    BoardHost& host = BoardHost::Get();
    _oneTimeBattleTime = 0;
    host.StartTimer("OneTimeBattleTimer");
    m_levelFile.reset();
    m_CurrLevel = level;
    RLProxy* store = RLProxy::Instance();
    // The flag still names the sheet of the board being left, so this empties that one. Setting
    // the flag first would leave its pointers behind whenever the sheet size changes.
    store->ClearPumpData();
    RemoveBoardObjects();
    const LevelDataInfo& record = levels[static_cast<std::size_t>(level - 1)];
    store->m_isSheet4X6 = record.isSheet4X6;
    host.ShowBoardBackground();
    BuildBoard(record, record.isSheet4X6);
    host.ShowLevelCaption(m_CurrLevel);
    // A search still pending belongs to the board just replaced; run twice, it
    // would point the tutorial twice.
    StopAllTasks();
    StartTask(IsGameWin());
    host.StartTimer("FixedLevel" + std::to_string(level) + "PassTime");
    host.LevelLoaded();
}

// The result is an index from 0. With 7 records, day 7 gives 6 and day 8 gives 0. Day 0 makes the
// first remainder -1, which the added count lifts to 6; without it the index would be negative.
// With no records the result is 0, which avoids a division by zero, but the caller must not use it
// as an index.
int RillwayGamePanelManager::DailyDayIndex(int pDay, std::size_t pDays)
{
    // A day beyond the records starts the challenge's days over (day 1 after the last);
    // in 64 bits, for any day number a profile may hold.
    const int64_t count = static_cast<int64_t>(pDays);
    return count == 0 ? 0 : static_cast<int>(((int64_t{pDay} - 1) % count + count) % count);
}

void RillwayGamePanelManager::SelfGenLoadLevel(int pLevel, int pDay)
{
    const auto& challenges = DailyLevels().challengeLevel;
    if (pLevel < 1 || pLevel > static_cast<int>(challenges.size())) {
        Log("daily challenge " + std::to_string(pLevel) + " is not in the catalogue; nothing loaded");
        return;
    }
    const auto& days = challenges[static_cast<std::size_t>(pLevel - 1)].levelDataInfo;
    if (days.empty()) {
        Log("daily challenge " + std::to_string(pLevel) + " has no days; nothing loaded");
        return;
    }
    const int index = DailyDayIndex(pDay, days.size());
    // They differ just when the day was wrapped: with 7 records, day 9 has index 1 and the log
    // names day 2.
    if (index + 1 != pDay)
        Log("daily challenge " + std::to_string(pLevel) + " has no day " + std::to_string(pDay) + "; playing its day " +
            std::to_string(index + 1));

    BoardHost& host = BoardHost::Get();
    _oneTimeBattleTime = 0;
    host.StartTimer("OneTimeBattleTimer");
    m_levelFile.reset();
    m_CurrAutoGenLevel = pLevel;
    // The day is kept as asked for, not as wrapped, and the timer's name below uses it too.
    m_CurrAutoGenDay = pDay;
    RLProxy* store = RLProxy::Instance();
    store->ClearPumpData();
    RemoveBoardObjects();
    host.LoadDailyResults();
    // Daily levels always use the 6-wide sheet.
    store->m_isSheet4X6 = false;
    host.ShowBoardBackground();
    BuildBoard(days[static_cast<std::size_t>(index)], false);
    host.ShowLevelCaption(pLevel);
    StopAllTasks();
    StartTask(IsGameWin());
    host.StartTimer("AutoGenLevel" + std::to_string(pLevel) + "Day" + std::to_string(pDay) + "PassTime");
    host.LevelLoaded();
}

// While m_levelFile holds a record, RunWinSteps leaves the profile alone and SearchTargetRoute
// points no tutorial. The other two loaders reset it, which brings both back.
void RillwayGamePanelManager::LoadLevelFile(LevelDataInfo pLevel, std::string pName)
{
    BoardHost& host = BoardHost::Get();
    _oneTimeBattleTime = 0;
    host.StartTimer("OneTimeBattleTimer");
    // The chapter and the challenge last played stay as they were, for the
    // screens that open at them.
    m_levelFile = std::move(pLevel);
    m_levelFileName = std::move(pName);
    RLProxy* store = RLProxy::Instance();
    store->ClearPumpData();
    RemoveBoardObjects();
    store->m_isSheet4X6 = m_levelFile->isSheet4X6;
    host.ShowBoardBackground();
    BuildBoard(*m_levelFile, m_levelFile->isSheet4X6);
    host.ShowLevelFileCaption(m_levelFileName);
    StopAllTasks();
    StartTask(IsGameWin());
    host.StartTimer("LevelFilePassTime");
}

// LoadLevelFile moves its arguments into the very members they come from, so it is handed copies.
// Once a fixed or daily level has been loaded there is no record left and nothing happens.
void RillwayGamePanelManager::ReloadLevelFile()
{
    if (m_levelFile)
        LoadLevelFile(LevelDataInfo(*m_levelFile), std::string(m_levelFileName));
}

void RillwayGamePanelManager::RemoveBoardObjects()
{
    Scene* scene = Scene::Active();
    if (m_PumpPanel && scene) {
        // The pointers are copied first, so that destroying a child cannot disturb the list being
        // walked.
        std::vector<GameObject*> children;
        for (const auto& child : m_PumpPanel->children())
            children.push_back(child.get());
        for (GameObject* child : children)
            scene->Destroy(child);
    }
    // This second pass catches pieces that were built for the board but no longer hang under the
    // panel.
    for (const ObjectRef& ref : m_PumpObjectList)
        if (GameObject* o = ref.get(); o && scene)
            scene->Destroy(o);
    m_PumpObjectList.clear();
    // Nothing may point at the pieces just removed: the old route goes with them.
    m_WinPumpData = std::make_shared<Route>();
    m_PlayerWinSetData = std::make_shared<Route>();
    RLProxy::Instance()->SetTargetWinPumpData(m_WinPumpData);
    m_startPump = m_endPump = nullptr;
    m_foreAnimPumpData = m_currAnimPumpData = m_nextAnimPumpData = nullptr;
    if (auto* anim = AnimManager::Instance()) {
        anim->m_currPump = nullptr;
        anim->m_CurrAnimator.clear();
    }
    // The enumeration was made from a snapshot of the old board and would go on giving that
    // board's routes. A resumed standard is dropped as well, so ResumeRating has to be called
    // after a load, not before it.
    m_enumeration.reset();
    m_resumedStandard.reset();
}

void RillwayGamePanelManager::LayOutBoard(bool sheet4X6)
{
    if (!m_PumpPanel)
        return;
    if (auto* grid = m_PumpPanel->GetComponent<GridLayout>()) {
        float cell = sheet4X6 ? kCell4Wide : kCell6Wide;
        grid->cellSize = {cell, cell};
        grid->constraintCount = sheet4X6 ? 4 : 6;
    }
}

void RillwayGamePanelManager::BuildBoard(const LevelDataInfo& level, bool sheet4X6)
{
    // The views are looked up once, with the first board; the mask and the layout below depend on
    // them.
    if (!viewFlag()) {
        SetViewFlag(true);
        FindView();
    }
    // The mask held off taps while the water of the board before ran; a restart
    // in the middle of that loads with no Init, and the new board must take taps.
    SetMaskActive(false);
    LayOutBoard(sheet4X6);
    for (int row = 0; row < level.rowCount; ++row)
        for (int column = 0; column < level.columnCount; ++column)
            CheckPumpState(FindNode(level, row, column), row, column);
    if (m_PumpPanel)
        if (auto* grid = m_PumpPanel->GetComponent<GridLayout>())
            grid->Arrange();
    // The taps of the board before are no count of this one's: until its
    // search, the gauge and the count start from none.
    m_totalClicks = 0;
    BoardHost::Get().ResetRatingDisplay();
    // The store is rebuilt from the panel's children, so it holds just the pieces that really
    // stand there, and m_PumpData then takes a copy of the grid. That copy does not follow later
    // changes in the store, which is why the win test and the search take a new one.
    UpdatePumpData();
    m_PumpData = RLProxy::Instance()->GetPumpData();
}

// Turns one record node into a piece. A missing node or an unknown template leaves the cell
// without an object, and the rest of the board is still built.
void RillwayGamePanelManager::CheckPumpState(const NodeDataInfo* node, int row, int column)
{
    if (!node || !m_PumpPanel)
        return;
    const auto& templates = Templates();
    if (node->plumbID < 0 || node->plumbID >= static_cast<int>(templates.size())) {
        Log("cell " + node->nodeID + " names piece template " + std::to_string(node->plumbID) +
            ", which does not exist; the cell stays empty");
        return;
    }
    GameObject* object = Scene::Active()->Instantiate(*templates[static_cast<std::size_t>(node->plumbID)], m_PumpPanel);
    object->localPosition = {0, 0, 0};
    object->angle = 0;
    object->localScale = {1, 1, 1};
    float cell = RLProxy::Instance()->m_isSheet4X6 ? kCell4Wide : kCell6Wide;
    object->size = {cell, cell};
    for (const auto& child : object->children()) {
        child->size = {cell, cell};
        child->localPosition = {0, 0, 0};
    }
    m_PumpObjectList.emplace_back(object);
    Pump* pump = object->GetComponent<Pump>();
    // A template without a piece, such as the blank cell, stays in the panel as an object but gets
    // no entry in the store.
    if (!pump)
        return;
    // The state and the cell are set before Go, so that whatever it reads from the piece already
    // belongs to this cell.
    pump->m_currRotateState = node->rotate;
    pump->row = row;
    pump->column = column;
    pump->Go();
    // Every piece counts as on the route until ApplyTargetRoute decides. If the search finds none,
    // no piece is marked as off the route and the hint for removing such pieces stays disabled.
    pump->m_isChose = true;
    RLProxy::Instance()->AddPumpData(pump, row, column);
}

void RillwayGamePanelManager::UpdatePumpData()
{
    RLProxy* store = RLProxy::Instance();
    store->ClearPumpData();
    if (!m_PumpPanel)
        return;
    // A child already destroyed is passed over; otherwise a removed piece could take the cell of
    // the new one.
    for (const auto& child : m_PumpPanel->children())
        if (Pump* pump = child->GetComponent<Pump>(); pump && !child->IsDestroyed())
            store->AddPumpData(pump, pump->row, pump->column);
}

Pump* RillwayGamePanelManager::CheckIfPumpExist(int pRow, int pColumn) const
{
    return RLProxy::Instance()->CheckIfPumpDataExist(pRow, pColumn);
}

// Lets the water run from the source through the pieces as they stand. The result alone does not
// tell a win: 1 means a finished win without the flow, or a sink right beside the source, while 0
// means no win, or a win whose flow has just been started. Each call that finds a win runs the win
// steps again.
int RillwayGamePanelManager::CheckIfPlayerWin(bool pPlayFlow)
{
    RLProxy* store = RLProxy::Instance();
    m_PumpData = store->GetPumpData();
    Pump* source = nullptr;
    for (const auto& cells : m_PumpData)
        for (Pump* p : cells)
            if (p && p->m_type == PumpType::StartPump && !source)
                source = p;
    // A new list is made for each test. The walked cells are stored even when the water stops
    // short of the sink, so this may be a partial route.
    m_PlayerWinSetData = std::make_shared<Route>();
    if (auto* anim = AnimManager::Instance())
        anim->m_CurrAnimIndex = 0;
    if (!source)
        return 0;

    // The pieces' own passages: a hint's turn changes them only once its
    // lightning has struck, as the player sees it.
    const WaterWalkResult walk =
        WaterWalk(store->RowCount(), store->ColumnCount(), CellOf(source), [store](BoardCell pCell) -> std::optional<WalkPiece> {
            const Pump* piece = store->CheckIfPumpDataExist(pCell.row, pCell.column);
            if (!piece)
                return std::nullopt;
            return WalkPiece{piece->m_type, piece->m_dirType};
        });
    for (BoardCell cell : walk.m_route)
        m_PlayerWinSetData->push_back(store->CheckIfPumpDataExist(cell.row, cell.column));
    if (!walk.m_reachedSink)
        return 0;
    // A sink right next to the source is a complete route, but not a won level.
    if (!walk.m_passedPipe)
        return 1;
    RunWinSteps(pPlayFlow);
    return pPlayFlow ? 0 : 1;
}

// Stops the timer, saves the result unless a level file is played, and then starts the flow if
// asked. The saving comes first, so it does not wait for the animation.
void RillwayGamePanelManager::RunWinSteps(bool pPlayFlow)
{
    BoardHost& host = BoardHost::Get();
    _oneTimeBattleTime = host.StopTimer();
    // A level file is tried out, not played through: the profile keeps what it had.
    if (!m_levelFile) {
        IPreferenceStore& prefs = Prefs();
        // The stars, the next playable level, the highest level and what the game
        // keeps of the level's play are saved as one.
        PreferenceBatch batch(prefs);
        if (!host.IsDailyMode()) {
            // Winning level 5 removes the ready mark of level 5, stores its stars and writes the
            // mark of level 6.
            int n = m_CurrLevel;
            prefs.DeleteKey(ProfileKeys::ReadyLevel(n));
            prefs.SetInt(ProfileKeys::FixedLevel(n), host.CurrentStars());
            prefs.SetInt(ProfileKeys::ReadyLevel(n + 1), 0);
            // The highest level only moves up: winning level 3 again after level 9 leaves it at 9.
            if (host.MaxFixedLevel() < n)
                host.UpdateMaxLevel(n);
        }
        host.LevelWon();
    }
    if (pPlayFlow) {
        // The mask goes up before the water moves, and the store must hold the player's route
        // before Move2NextAnimator, because GetNextAnimDir takes the route from there.
        SetMaskActive(true);
        RLProxy::Instance()->SetTargetWinPumpData(m_PlayerWinSetData);
        if (auto* anim = AnimManager::Instance())
            anim->Move2NextAnimator();
    }
}

// This tests no win: it waits one second after a load and then searches the target route. As a
// task it can be cancelled by StopAllTasks when another board replaces this one. Until it has run,
// the new board has an empty target route.
Task RillwayGamePanelManager::IsGameWin()
{
    co_await WaitForSeconds(1);
    SearchTargetRoute();
}

// Copies kind and rotation state by cell, so the search works on plain values and holds no
// pointers to pieces. Turns made later do not show in a snapshot already taken; empty cells are
// left unset.
SearchBoard RillwayGamePanelManager::Snapshot() const
{
    RLProxy* store = RLProxy::Instance();
    SearchBoard board(store->RowCount(), store->ColumnCount());
    for (int r = 0; r < store->RowCount(); ++r)
        for (int c = 0; c < store->ColumnCount(); ++c)
            if (Pump* p = store->CheckIfPumpDataExist(r, c))
                board.Set({r, c}, SearchCell{p->m_type, p->m_currRotateState});
    return board;
}

void RillwayGamePanelManager::SearchTargetRoute()
{
    RLProxy* store = RLProxy::Instance();
    m_PumpData = store->GetPumpData();
    m_startPump = m_endPump = nullptr;
    for (const auto& cells : m_PumpData)
        for (Pump* p : cells) {
            if (p && p->m_type == PumpType::StartPump)
                m_startPump = p;
            if (p && p->m_type == PumpType::EndPump)
                m_endPump = p;
        }
    // The next call of GetNextEndWinPath then takes a new snapshot and starts from its first
    // route.
    m_enumeration.reset();
    m_endNextWinIndex = 0;

    // The game keeps its search, whose buffers then serve every load.
    TargetRoute route = GameContext::Required("the route search").Part<RouteSearch>().Run(Snapshot());
    if (route.m_found) {
        ApplyTargetRoute(route);
    } else {
        // No route: nothing may keep pointing at the pieces of another level.
        m_WinPumpData = std::make_shared<Route>();
        store->SetTargetWinPumpData(m_WinPumpData);
    }

    BoardHost& host = BoardHost::Get();
    // More than two entries means that at least one piece lies between source and sink; entry 1 is
    // the first of them, the one the tutorial points at.
    if (!m_levelFile && !host.HasGuidedPieceTap() && m_WinPumpData->size() > 2) {
        // The callback runs later, when the piece may be gone with its board, so it holds a Ref
        // and asks again instead of keeping the raw pointer.
        Ref<Pump> second((*m_WinPumpData)[1]);
        Pump* piece = second.get();
        host.PointTutorialAt(piece->m_Image.empty() ? nullptr : piece->m_Image.front(), [second] {
            if (Pump* p = second.get())
                p->OnClickPump(p->gameObject());
        });
    }
    // This has to come after the route is applied, since it reads the m_isChose marks set there.
    UpdateRemoveOffRouteHint();
}

// Carries a search result over to the pieces, the shared route and the rating. A cell for which
// the result has no winning state keeps the one its piece had.
void RillwayGamePanelManager::ApplyTargetRoute(const TargetRoute& route)
{
    RLProxy* store = RLProxy::Instance();
    for (int r = 0; r < store->RowCount(); ++r)
        for (int c = 0; c < store->ColumnCount(); ++c)
            if (Pump* p = store->CheckIfPumpDataExist(r, c)) {
                p->m_isChose = route.IsChose({r, c});
                if (auto w = route.CellWinRotateState({r, c}))
                    p->m_winRotateState = *w;
            }
    m_WinPumpData = std::make_shared<Route>();
    for (BoardCell cell : route.m_route)
        m_WinPumpData->push_back(store->CheckIfPumpDataExist(cell.row, cell.column));
    store->SetTargetWinPumpData(m_WinPumpData);
    if (m_resumedStandard) {
        // The pieces stand as the player left them, not as the level starts:
        // the standard is the one the level was first rated by.
        m_standareClicks = *m_resumedStandard;
        // The resumed standard serves one route only. A later one, such as the next from
        // GetNextEndWinPath, is rated anew with the taps back at zero.
        m_resumedStandard.reset();
    } else {
        m_standareClicks = route.m_standareClicks;
        m_totalClicks = 0;
    }
    m_winPumpsCount = route.m_winPumpsCount;
    BoardHost::Get().RefreshScore();
}

// Puts a saved rating back on a board just loaded, and belongs between the load and its delayed
// search. The numbers show at once, and the standard is also kept aside, because the search would
// otherwise work one out from pieces the player has already turned. The taps survive the search
// for the same reason.
void RillwayGamePanelManager::ResumeRating(int pStandard, int pTaps, int pRoutePieces)
{
    m_standareClicks = pStandard;
    m_totalClicks = pTaps;
    m_winPumpsCount = pRoutePieces;
    m_resumedStandard = pStandard;
    BoardHost::Get().RefreshScore();
}

// One piece off the route is enough to enable the hint; empty cells do not count.
void RillwayGamePanelManager::UpdateRemoveOffRouteHint()
{
    bool offRoute = false;
    for (const auto& cells : RLProxy::Instance()->GetPumpData())
        for (Pump* p : cells)
            offRoute = offRoute || (p && !p->m_isChose);
    BoardHost::Get().SetRemoveOffRouteEnabled(offRoute);
}

// Stores the state in which the middle piece joins its two neighbours, without turning it. If no
// state fits, the old value stays.
void RillwayGamePanelManager::CompareWinPipe(Pump* pForePump, Pump* pPump, Pump* pNextPump)
{
    if (!pForePump || !pPump || !pNextPump)
        return;
    if (auto w = WinRotateStateFor(CellOf(pForePump), pPump->m_type, CellOf(pPump), CellOf(pNextPump)))
        pPump->m_winRotateState = *w;
}

// Sets the current state to the one that joins both neighbours and tells whether it changed. False
// covers a missing piece, no fitting state and a piece that already stands right. Only the number
// changes here; the passages the win test reads are not touched.
bool RillwayGamePanelManager::ComparePipe(Pump* pForePump, Pump* pPump, Pump* pNextPump)
{
    if (!pForePump || !pPump || !pNextPump)
        return false;
    auto w = WinRotateStateFor(CellOf(pForePump), pPump->m_type, CellOf(pPump), CellOf(pNextPump));
    if (!w || *w == pPump->m_currRotateState)
        return false;
    pPump->m_currRotateState = *w;
    return true;
}

// Each call makes the next route to the sink the target. With three routes the calls take 0, 1, 2
// and then 0 again.
void RillwayGamePanelManager::GetNextEndWinPath()
{
    if (!m_endPump)
        return;
    // Every route of a pathological board would not fit in a frame: the
    // enumeration stops at its cap, and the routes found up to then are cycled.
    if (!m_enumeration)
        m_enumeration = std::make_shared<RouteEnumeration>(Snapshot(), EnumerationCap::ForGame());
    auto paths = m_enumeration->EndPumpPaths();
    if (paths.empty())
        return;
    if (m_endNextWinIndex >= static_cast<int>(paths.size()))
        m_endNextWinIndex = 0;
    TargetRoute route = m_enumeration->FindPathPipes(paths[static_cast<std::size_t>(m_endNextWinIndex)]);
    // The index moves on before the route is checked, so a path that gives no route is passed over
    // by the next call instead of being tried forever.
    ++m_endNextWinIndex;
    if (!route.m_found)
        return;
    // The taps count from the pieces as they stand now.
    RateTargetRoute(Snapshot(), route);
    ApplyTargetRoute(route);
}

// Adds the share of one piece to the running standard and resets nothing, so calling it twice for
// a piece counts that piece twice.
void RillwayGamePanelManager::GetStandareClicks(Pump* pPump)
{
    if (pPump)
        m_standareClicks = AddStandareClicks(
            m_standareClicks, GetStandareClicksShare(pPump->m_type, pPump->m_currRotateState, pPump->m_winRotateState));
}

// The score is full up to the standard number of taps and falls with each tap beyond it. With a
// standard of 10 and 4 route pieces, 10 taps give 12 / 12 = 1 and 16 taps give 6 / 12 = 0.5. From
// 22 taps on the numerator is held at 1, so the score stays at 1 / 12 and never reaches zero.
// Fewer taps than the standard would exceed 1 and are capped.
float RillwayGamePanelManager::GetMyScorePersent() const
{
    // In 64 bits, for a standard near the counter's largest value.
    int64_t a = int64_t{m_standareClicks} + 3 * int64_t{m_winPumpsCount} - m_totalClicks;
    if (a <= 0)
        a = 1;
    // Without route pieces, as before a search has found any, the score is full and the division
    // by zero is avoided.
    float ratio = m_winPumpsCount == 0 ? 1.f : static_cast<float>(a) / static_cast<float>(3 * int64_t{m_winPumpsCount});
    return std::min(ratio, 1.f);
}

// Gives the piece at a place on the route with the movement codes into and out of it. For the
// cells (0,0), (1,0), (1,1), index 1 gives 1 for down and 4 for right. The code is -1 where the
// route begins or ends, and -10 together with a null result where a needed piece is missing.
Pump* RillwayGamePanelManager::GetNextAnimDir(int index, int& foreWinState, int& nextWinState)
{
    m_WinPumpData = RLProxy::Instance()->GetTargetPumpData();
    const Route& route = *m_WinPumpData;
    int count = static_cast<int>(route.size());
    // Gives null outside the route, so the neighbours of the first and last entries need no check
    // of their own.
    auto at = [&](int i) -> Pump* { return i >= 0 && i < count ? route[static_cast<std::size_t>(i)] : nullptr; };
    m_foreAnimPumpData = at(index - 1);
    m_currAnimPumpData = at(index);
    m_nextAnimPumpData = at(index + 1);
    // A route of one piece, or an empty one, has no second entry and ends here with null.
    if (index == 0) {
        foreWinState = -1;
        if (!at(1)) {
            nextWinState = -10;
            return nullptr;
        }
        nextWinState = Direction(at(0), at(1));
        return at(0);
    }
    if (index == count - 1) {
        nextWinState = -1;
        if (!at(count - 2)) {
            foreWinState = -10;
            return nullptr;
        }
        foreWinState = Direction(at(count - 2), at(count - 1));
        return at(count - 1);
    }
    // An index beyond the end of the route also lands here, because at gives null for it.
    if (!at(index - 1) || !at(index) || !at(index + 1)) {
        foreWinState = nextWinState = -10;
        return nullptr;
    }
    foreWinState = Direction(at(index - 1), at(index));
    nextWinState = Direction(at(index), at(index + 1));
    return at(index);
}

} // namespace Rillway
