// What must hold after every move of a long play, in the player's terms: a
// balance that is never below zero and is what the profile holds, a highest
// level that never goes back, no screen taking taps once the panel stack has
// closed it, a board on top whose pieces take taps, a screen that takes taps
// and levels that go on.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace Rillway {

class Scene;

class SoakChecks {
public:
    // Longest the play may go, in game time, with every tap refused, or with no level begun.
    static constexpr double kSecondsWithoutTap = 120;
    static constexpr double kSecondsWithoutLevel = 1200;
    // Longest a screen may take taps once no entry of the panel stack holds it
    // (its closing animation is far shorter).
    static constexpr double kSecondsOutsideStack = 10;
    // Longest the board may be the screen on top with none of its pieces taking
    // taps (the water's run to the sink, which opens the next screen, is far shorter).
    static constexpr double kSecondsBoardOutOfReach = 60;

    // After a move at game time pTime; pTapTaken when it was a tap the game took,
    // pLevelBegan when a board was loaded. The first broken rule, in words.
    std::optional<std::string> After(const Scene& pScene, double pTime, bool pTapTaken, bool pLevelBegan);

private:
    // A panel that the stack does not hold but whose buttons are in sight, once it has been so for too long.
    std::optional<std::string> StrayPanel(const Scene& pScene, double pTime);
    // The board on top that has long taken no tap on any piece, in words.
    std::optional<std::string> BoardOutOfReach(const Scene& pScene, double pTime);

    double m_lastTap = 0;
    double m_boardInReach = 0;
    // Since when each such panel has been shown outside the stack.
    std::map<std::string, double> m_strays;
    double m_lastLevel = 0;
    int m_highestLevel = 0;
    int m_highestStored = 0;
};

} // namespace Rillway
