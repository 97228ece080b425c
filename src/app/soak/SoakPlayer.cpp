#include "app/soak/SoakPlayer.h"

#include "app/soak/SoakSight.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/GameObject.h"
#include "platform/KeyNames.h"
#include "platform/Scene.h"
#include "shell/MyGameManager.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace Rillway {

namespace {

// How much more often than an ordinary button a player presses these: the road
// on through the levels first, then the ways round it, the settings and the
// dialogs last (every name not listed counts 1).
const std::map<std::string, double>& ButtonWeights()
{
    static const std::map<std::string, double> weights = {
        {"myClickImg", 40},          // the tutorial's finger: nothing else takes taps meanwhile
        {"NextBtn", 30},             // the next level, from the level-complete screen
        {"FixLevelButton", 20},      // the chapter grid, from the main menu
        {"DailyChallengeButton", 6}, // the daily list
        {"bg_Image", 6},             // a daily list entry
        {"goButton", 6},             // the daily-pass dialog on to the daily list
        {"ReplyBtn", 5},             // a replay, from the level-complete screen
        {"tips4Pumps", 1.5},         // the lightning hint
        {"clearNoUsePump", 1},       // the explode hint
        {"Jump2NextButton", 1},      // the restart
        {"closeButton", 3},
        {"forw_Button", 2},
    };
    return weights;
}

// Against a button's 1: the piece the route needs next (or the source once the
// route is in place), any piece, the back key, another key, a wait, a wait while
// the water flows.
constexpr double kRouteWeight = 120;
constexpr double kAnyPieceWeight = 8;
constexpr double kBackKeyWeight = 1;
constexpr double kKeyWeight = 1;
constexpr double kWaitWeight = 2;
constexpr double kWatchWeight = 40;

// What the player never taps: the exit would only be noted with no window, and
// would end the replay of this play in one.
bool LeftAlone(const GameObject& pObject) { return pObject.name() == "exitt"; }

// A player taps only what is in sight.
void Collect(const Scene& pScene, GameObject& pNode, std::vector<const GameObject*>& pOut)
{
    if (!pNode.activeInHierarchy())
        return;
    if (SoakSight::TakesTaps(pNode) && !pNode.GetComponent<Pump>() && !LeftAlone(pNode) &&
        SoakSight::InSight(pScene, pNode))
        pOut.push_back(&pNode);
    for (const auto& child : pNode.children())
        Collect(pScene, *child, pOut);
}

// The grid's cell of the level after the highest one won: where a player goes on.
constexpr double kNewestLevelWeight = 20;

bool IsNewestLevel(const GameObject& pObject)
{
    const MyGameManager* game = MyGameManager::Instance();
    return game && pObject.parent() && pObject.parent()->name() == "levelsGridPanel" &&
           pObject.name() == std::to_string(game->m_currMaxFixedLevel + 1);
}

// Which way the chapter grid's pages lie from the page shown to the newest
// level's: 1 onwards, -1 back, 0 here or no grid in sight.
int PagesTowardsNewest(const std::vector<const GameObject*>& pShown)
{
    const MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return 0;
    const int newest = game->m_currMaxFixedLevel + 1;
    int below = 0;
    int above = 0;
    for (const GameObject* object : pShown) {
        if (!object->parent() || object->parent()->name() != "levelsGridPanel")
            continue;
        const int level = std::atoi(object->name().c_str());
        if (level == newest)
            return 0;
        (level < newest ? below : above)++;
    }
    return below > 0 && above == 0 ? 1 : above > 0 && below == 0 ? -1 : 0;
}

bool IsBelow(const GameObject& pObject, const GameObject* pAncestor)
{
    for (const GameObject* node = pObject.parent(); node && pAncestor; node = node->parent())
        if (node == pAncestor)
            return true;
    return false;
}

std::string CellTap(const Pump& pPiece)
{
    return "tapcell " + std::to_string(pPiece.row) + " " + std::to_string(pPiece.column);
}

// A pipe not yet in the state the route wants, which its taps can reach.
bool NeedsTurning(const Pump& pPiece)
{
    return pPiece.m_type != PumpType::StartPump && pPiece.m_type != PumpType::EndPump &&
           pPiece.m_winRotateState >= 0 && pPiece.m_winRotateState < pPiece.m_PumpRotateCount &&
           pPiece.m_currRotateState != pPiece.m_winRotateState;
}

} // namespace

std::string SoakPlayer::NextLine(const Scene& pScene)
{
    // About every other move lets time pass: turns, searches, the water, the screens' animations.
    if (m_tappedLast && std::uniform_int_distribution<int>(0, 9)(m_random) < 5)
        return Wait();
    MyGameManager* game = MyGameManager::Instance();
    const GameObject* root = game ? game->Root() : nullptr;
    std::vector<Move> moves;
    AddButtons(pScene, root, moves);
    AddBoardMoves(pScene, moves);
    moves.push_back({"key Back", kBackKeyWeight});
    // Now and then a key of the keyboard's play: the focus moved, a control pressed, a shortcut.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names = KeyNames::All();
        std::erase_if(names, [](const std::string& name) { return KeyNames::Parse(name) == Key::Back; });
        return names;
    }();
    moves.push_back({"key " + keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(m_random)], kKeyWeight});
    moves.push_back({Wait(), kWaitWeight});
    m_tappedLast = false;
    double total = 0;
    for (const Move& move : moves)
        total += move.m_weight;
    double pick = std::uniform_real_distribution<double>(0, total)(m_random);
    for (const Move& move : moves) {
        if (pick < move.m_weight) {
            m_tappedLast = move.m_line.rfind("wait", 0) != 0;
            return move.m_line;
        }
        pick -= move.m_weight;
    }
    return moves.back().m_line;
}

void SoakPlayer::AddButtons(const Scene& pScene, const GameObject* pRoot, std::vector<Move>& pMoves) const
{
    std::vector<const GameObject*> shown;
    for (const auto& top : pScene.roots())
        Collect(pScene, *top, shown);
    const int towardsNewest = PagesTowardsNewest(shown);
    for (const GameObject* object : shown) {
        // The driver looks a path up from the game's root first, then from the
        // scene's tops; where a name is repeated the path would tap another object.
        const std::string path = IsBelow(*object, pRoot) ? object->Path(pRoot) : object->Path();
        GameObject* found = pRoot ? pRoot->Find(path) : nullptr;
        if (!found)
            found = pScene.Find(path);
        if (found != object)
            continue;
        const auto listed = ButtonWeights().find(object->name());
        double weight = listed == ButtonWeights().end() ? 1.0 : listed->second;
        const bool pageButton = object->parent() && object->parent()->name() == "FixedLevelPanel";
        if (IsNewestLevel(*object) || (pageButton && object->name() == "forw_Button" && towardsNewest > 0) ||
            (pageButton && object->name() == "back_Button" && towardsNewest < 0))
            weight = kNewestLevelWeight;
        pMoves.push_back({"tap " + path, weight});
    }
}

void SoakPlayer::AddBoardMoves(const Scene& pScene, std::vector<Move>& pMoves)
{
    auto* board = RillwayGamePanelManager::Instance();
    auto* store = RLProxy::Instance();
    if (!board || !store || !board->gameObject()->activeInHierarchy())
        return;
    // The water is on its way: a player mostly watches it reach the sink.
    if (board->m_Mask && board->m_Mask->activeInHierarchy() && SoakSight::InSight(pScene, *board->m_Mask))
        pMoves.push_back({Wait(), kWatchWeight});
    std::vector<const Pump*> pieces;
    for (const auto& row : store->GetPumpData())
        for (const Pump* piece : row)
            if (piece && SoakSight::InSight(pScene, *piece->gameObject()))
                pieces.push_back(piece);
    if (pieces.empty())
        return;
    const Pump* any = pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(m_random)];
    pMoves.push_back({CellTap(*any), kAnyPieceWeight});
    // The route is known a second after the load.
    const auto& route = store->GetTargetPumpData();
    if (!route || route->empty())
        return;
    const auto inSight = [&pieces](const Pump* pPiece) {
        return std::find(pieces.begin(), pieces.end(), pPiece) != pieces.end();
    };
    for (const Pump* piece : *route)
        if (piece && NeedsTurning(*piece)) {
            if (inSight(piece))
                pMoves.push_back({CellTap(*piece), kRouteWeight});
            return;
        }
    if (inSight(board->m_startPump))
        pMoves.push_back({CellTap(*board->m_startPump), kRouteWeight});
}

std::string SoakPlayer::Wait()
{
    // From a glance to the whole water flow and the star reveal after it.
    static constexpr double kSeconds[] = {0.1, 0.3, 0.6, 1.1, 1.6, 2.5, 4, 7};
    const double seconds = kSeconds[std::uniform_int_distribution<std::size_t>(0, std::size(kSeconds) - 1)(m_random)];
    std::ostringstream line;
    line << "wait " << seconds;
    return line.str();
}

} // namespace Rillway
