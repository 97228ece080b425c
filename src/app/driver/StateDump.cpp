#include "app/driver/StateDump.h"

#include "app/driver/AdsDump.h"
#include "board/AnimManager.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/FrameLoop.h"
#include "platform/Json.h"
#include "platform/KeyFocus.h"
#include "platform/Scene.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/PlayStatistics.h"
#include "shell/SavedLevelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "shell/StatisticsPanelManager.h"
#include "platform/Services.h"
#include "shell/MyGameManager.h"

#include <cmath>
#include <variant>

namespace Rillway {

namespace {

bool IsPanel(const GameObject& o)
{
    const std::string& n = o.name();
    return n.size() > 5 && n.compare(n.size() - 5, 5, "Panel") == 0;
}

Json Stack(const MyGameManager& game)
{
    Json stack = Json::array();
    for (const auto& entry : game.StackEntries()) {
        Json names = Json::array();
        for (GameObject* p : entry)
            names.push_back(p->name());
        stack.push_back(names);
    }
    return stack;
}

Json Shown(const MyGameManager& game)
{
    Json shown = Json::array();
    if (GameObject* root = game.Root()) {
        const auto& children = root->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (IsPanel(**it) && (*it)->activeSelf())
                shown.push_back((*it)->name());
    }
    return shown;
}

// The saved level and the statistics' records change with every tap and every
// few seconds of play; they are shown by what they restore and by the
// statistics screen rather than in every state.
bool IsPlayRecord(const std::string& pKey)
{
    return pKey == SavedLevelManager::kKey || PlayStatistics::IsOwnKey(pKey);
}

Json AllPrefs()
{
    Json prefs = Json::object();
    for (const auto& entry : Prefs().All())
        if (!IsPlayRecord(entry.key))
            std::visit([&](const auto& v) { prefs[entry.key] = v; }, entry.value);
    return prefs;
}

Json Board(const RLProxy& store)
{
    Json rows = Json::array();
    for (int r = 0; r < store.RowCount(); ++r) {
        Json row = Json::array();
        for (int c = 0; c < store.ColumnCount(); ++c) {
            const Pump* p = store.CheckIfPumpDataExist(r, c);
            row.push_back(p ? Json{{"kind", static_cast<int>(p->m_type)}, {"state", p->m_currRotateState}} : Json());
        }
        rows.push_back(row);
    }
    return {{"rows", store.RowCount()}, {"columns", store.ColumnCount()}, {"cells", rows}};
}

Json Route(const RLProxy& store)
{
    Json route = Json::array();
    if (const auto& target = store.GetTargetPumpData())
        for (const Pump* p : *target)
            if (p)
                route.push_back({p->row, p->column});
    return route;
}

void AddBoard(nlohmann::ordered_json& state)
{
    auto* board = RillwayGamePanelManager::Instance();
    auto* store = RLProxy::Instance();
    auto* daily = DailyChallengePanelManager::Instance();
    auto* hud = BattleUIPanelManager::Instance();
    auto* anim = AnimManager::Instance();
    // The board is described once a level has been loaded onto it.
    if (!board || !store || (board->m_CurrLevel == 0 && board->m_CurrAutoGenLevel == 0 && !board->IsLevelFile()))
        return;
    bool isDaily = daily && daily->m_isNowAutoMode;
    // A level file has no number; the chapter level last played is not the one on the board.
    if (board->IsLevelFile()) {
        state["level"] = nullptr;
        state["levelFile"] = board->LevelFileName();
    } else {
        state["level"] = board->m_CurrLevel;
    }
    state["daily"] = isDaily ? Json{{"challenge", board->m_CurrAutoGenLevel}, {"day", board->m_CurrAutoGenDay}} : Json();
    state["board"] = Board(*store);
    state["taps"] = board->m_totalClicks;
    state["standardTaps"] = board->m_standareClicks;
    state["routePieces"] = board->m_winPumpsCount;
    state["stars"] = hud ? hud->GetCurrGetStar() : 0;
    state["targetRoute"] = Route(*store);
    state["water"] = {{"step", anim ? anim->m_CurrAnimIndex : 0}, {"atSink", anim && anim->m_reachedSink}};
}

// The level-complete screen, while it is shown.
void AddScore(nlohmann::ordered_json& state)
{
    auto* score = ScoreUIPanelManager::Instance();
    if (score && score->gameObject()->activeInHierarchy())
        state["score"] = {{"stars", score->ShownStarCount()}, {"gameplayed", score->gameplayed}};
}

// The statistics screen's figures and the list's page, while it is shown.
void AddStatistics(nlohmann::ordered_json& state)
{
    auto* panel = StatisticsPanelManager::Instance();
    if (!panel || !panel->gameObject()->activeInHierarchy())
        return;
    const PlayStatistics::Summary& f = panel->Figures();
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const int first = panel->FirstLine();
    for (int i = first; i < first + StatisticsPanelManager::kRows && i < static_cast<int>(f.m_levels.size()); ++i) {
        const PlayStatistics::LevelLine& line = f.m_levels[static_cast<std::size_t>(i)];
        nlohmann::ordered_json row;
        row["level"] = line.m_level;
        row["stars"] = line.m_stars;
        row["bestTaps"] = line.m_bestTaps ? Json(*line.m_bestTaps) : Json();
        row["bestMilliseconds"] = line.m_bestMilliseconds ? Json(*line.m_bestMilliseconds) : Json();
        rows.push_back(row);
    }
    nlohmann::ordered_json figures;
    figures["levelsPassed"] = f.m_levelsPassed;
    figures["stars"] = f.m_stars;
    figures["maxStars"] = f.m_maxStars;
    figures["threeStarLevels"] = f.m_threeStarLevels;
    figures["playSeconds"] = f.m_playSeconds;
    figures["dailyStreak"] = f.m_dailyStreak;
    figures["bestDailyStreak"] = f.m_bestDailyStreak;
    figures["lines"] = f.m_levels.size();
    figures["firstLine"] = first + 1;
    figures["rows"] = rows;
    state["statistics"] = figures;
}

// The daily list's entries, once the day's results have been read.
void AddDailyList(nlohmann::ordered_json& state)
{
    auto* daily = DailyChallengePanelManager::Instance();
    if (daily && !daily->m_ChallengeList.empty())
        state["dailyList"] = daily->m_ChallengeList;
}

// The keyboard's focus, once a key has put it somewhere: what it is on, whether its
// ring is drawn, and the cell when it is on a board piece.
void AddFocus(nlohmann::ordered_json& state, const Scene& scene, const GameObject* root)
{
    const KeyFocus* focus = scene.FindObjectOfType<KeyFocus>();
    const GameObject* focused = focus ? focus->Focused() : nullptr;
    if (!focused)
        return;
    nlohmann::ordered_json out;
    out["path"] = focused->Path(root);
    out["ring"] = focus->RingShown();
    if (const Pump* piece = focused->GetComponent<Pump>())
        out["cell"] = {piece->row, piece->column};
    state["focus"] = out;
}

} // namespace

nlohmann::ordered_json StateDump::Take(const FrameLoop& loop)
{
    nlohmann::ordered_json state;
    // Frames are summed from floats; four decimals keep the figure stable.
    state["time"] = std::round(loop.time() * 10000) / 10000;
    MyGameManager* game = MyGameManager::Instance();
    state["stack"] = game ? Stack(*game) : Json::array();
    state["shown"] = game ? Shown(*game) : Json::array();
    state["coins"] = game ? game->PlayerCoins() : 0;
    state["prefs"] = AllPrefs();
    AddBoard(state);
    AddScore(state);
    AddStatistics(state);
    AddDailyList(state);
    AddFocus(state, loop.scene(), game ? game->Root() : nullptr);
    state["ads"] = AdsDump::Take();
    return state;
}

} // namespace Rillway
