#include "app/driver/StateDump.h"

#include "platform/FrameLoop.h"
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

Json AllPrefs()
{
    Json prefs = Json::object();
    for (const auto& entry : Prefs().All())
        std::visit([&](const auto& v) { prefs[entry.key] = v; }, entry.value);
    return prefs;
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
    return state;
}

} // namespace Rillway
