/*
 * Holds the game to a list of rules and answers the first one broken. After goes from single
 * values (manager, panel stack, coins, levels) to two searches through the scene, then to the
 * clocks for taps and levels. The rules about time compare pTime with moments kept from earlier
 * calls, so one object has to follow one play from its start. Both searches lean on the manager
 * and the filled stack that After has made sure of.
 */
#include "app/soak/SoakChecks.h"

#include "app/soak/SoakSight.h"
#include "board/ProfileKeys.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/Services.h"
#include "shell/MyGameManager.h"

#include <algorithm>
#include <set>

namespace Rillway {

namespace {

// The fraction is cut off, not rounded: 120.9 reads "120 s".
std::string Seconds(double pSeconds) { return std::to_string(static_cast<long long>(pSeconds)) + " s"; }

} // namespace

std::optional<std::string> SoakChecks::After(const Scene& pScene, double pTime, bool pTapTaken, bool pLevelBegan)
{
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return "the game manager is gone";
    // This has to come before BoardOutOfReach, which takes back() of the same stack.
    if (game->StackEntries().empty())
        return "the panel stack is empty: no screen is left to show";
    const int coins = game->PlayerCoins();
    if (coins < 0)
        return "the coin balance is " + std::to_string(coins);
    const IPreferenceStore& prefs = Prefs();
    // The fallback of -1 can't equal a balance that got past the check above, so a balance missing
    // from the profile is reported too.
    const int storedCoins = prefs.GetInt(ProfileKeys::kPlayerCoins, -1);
    if (storedCoins != coins)
        return "the profile holds " + std::to_string(storedCoins) + " coins but the balance is " + std::to_string(coins);
    // An equal level passes; after 12, only 11 or less is a step back.
    if (game->m_currMaxFixedLevel < m_highestLevel)
        return "the highest level went back from " + std::to_string(m_highestLevel) + " to " +
               std::to_string(game->m_currMaxFixedLevel);
    m_highestLevel = game->m_currMaxFixedLevel;
    const int stored = prefs.GetInt(ProfileKeys::kHowManyFixedLevel, 0);
    if (stored < m_highestStored)
        return "the stored highest level went back from " + std::to_string(m_highestStored) + " to " +
               std::to_string(stored);
    m_highestStored = stored;

    if (std::optional<std::string> stray = StrayPanel(pScene, pTime))
        return stray;
    if (std::optional<std::string> covered = BoardOutOfReach(pScene, pTime))
        return covered;

    // Both clocks are set before they are compared, so a tap taken just now counts as 0 s ago.
    // With the last tap at 300, time 420 still passes and 421 is reported.
    if (pTapTaken)
        m_lastTap = pTime;
    if (pLevelBegan)
        m_lastLevel = pTime;
    if (pTime - m_lastTap > kSecondsWithoutTap)
        return "no tap has reached the game for " + Seconds(pTime - m_lastTap) + " of game time";
    if (pTime - m_lastLevel > kSecondsWithoutLevel)
        return "no level has begun for " + Seconds(pTime - m_lastLevel) + " of game time";
    return std::nullopt;
}

std::optional<std::string> SoakChecks::StrayPanel(const Scene& pScene, double pTime)
{
    const MyGameManager* game = MyGameManager::Instance();
    const GameObject* root = game->Root();
    if (!root)
        return std::nullopt;
    std::set<const GameObject*> stacked;
    // Panels of every entry count as held, not just those of the top one.
    for (const MyGameManager::PanelGroup& entry : game->StackEntries())
        stacked.insert(entry.begin(), entry.end());
    // Built anew on each call: a panel that was closed, covered or back on the stack at one look
    // drops out, and its time starts over.
    std::map<std::string, double> strays;
    for (const auto& child : root->children()) {
        const std::string& name = child->name();
        // Drawn beneath a screen that covers it (the board under the level-complete
        // screen), a panel may stay; one that still takes taps was left open.
        if (!name.ends_with("Panel") || stacked.count(child.get()) || !SoakSight::AnyInSight(pScene, *child))
            continue;
        const auto earlier = m_strays.find(name);
        // A panel first seen at 50 keeps that start: at 60 it passes, at 61 it is over the 10 s.
        const double since = earlier == m_strays.end() ? pTime : earlier->second;
        if (pTime - since > kSecondsOutsideStack)
            return name + " has taken taps for " + Seconds(pTime - since) + " though no entry of the panel stack holds it";
        strays.emplace(name, since);
    }
    m_strays = std::move(strays);
    return std::nullopt;
}

std::optional<std::string> SoakChecks::BoardOutOfReach(const Scene& pScene, double pTime)
{
    const MyGameManager* game = MyGameManager::Instance();
    const GameObject* board = game->Panel("RillwayGamePanel");
    const auto stack = game->StackEntries();
    const bool onTop = board && std::find(stack.back().begin(), stack.back().end(), board) != stack.back().end();
    bool anyInSight = false;
    // With no store no piece is found, so the time runs on as it does for a board that is wholly
    // covered.
    if (const RLProxy* store = onTop ? RLProxy::Instance() : nullptr)
        for (const auto& row : store->GetPumpData())
            for (Pump* piece : row)
                anyInSight = anyInSight || (piece && SoakSight::InSight(pScene, *piece->gameObject()));
    if (!onTop || anyInSight) {
        // Time spent under other screens doesn't count, because the clock restarts at each look
        // that finds the board not on top.
        m_boardInReach = pTime;
        return std::nullopt;
    }
    if (pTime - m_boardInReach > kSecondsBoardOutOfReach)
        return "the board has been the screen on top for " + Seconds(pTime - m_boardInReach) +
               " of game time with none of its pieces taking taps";
    return std::nullopt;
}

} // namespace Rillway
