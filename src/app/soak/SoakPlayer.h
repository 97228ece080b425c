// Picks a player's next move from what the screens show: mostly the road through
// the levels (the pieces of the route turned, the water let run, the next level),
// with every other shown button, the hints, restarts, replays, the keys and
// waits of every length mixed in at random.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Rillway {

class GameObject;
class Scene;

class SoakPlayer {
public:
    explicit SoakPlayer(std::uint64_t pSeed) : m_random(pSeed) {}

    // The next move as a line of a driver script: "tap PATH", "tapcell ROW COL",
    // "key NAME" or "wait SECONDS". Taps name what the scene shows now.
    std::string NextLine(const Scene& pScene);

private:
    struct Move {
        std::string m_line;
        double m_weight;
    };
    // Every object in sight that reacts to a tap, but the board's pieces and the exit.
    void AddButtons(const Scene& pScene, const GameObject* pRoot, std::vector<Move>& pMoves) const;
    // The pieces: the next one the route needs turned (or the source once the
    // route is in place), and now and then any piece at all.
    void AddBoardMoves(const Scene& pScene, std::vector<Move>& pMoves);
    std::string Wait();

    std::mt19937_64 m_random;
    bool m_tappedLast = false;
};

} // namespace Rillway
