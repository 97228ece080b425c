// Moves, turns and scales objects over a duration, advanced by the frame loop.
// A game's tweens are kept in its GameContext.
#pragma once

#include "platform/GameObject.h"
#include "platform/Vec.h"

#include <functional>
#include <optional>
#include <vector>

namespace Rillway {

class Tweens {
public:
    enum class Kind { Move, Rotate, Scale };

    // Started on the tweens of the game being played, and nothing without one.
    // A new tween of the same kind on the same object replaces the running one.
    static void Move(GameObject* object, Vec3 to, float seconds, std::function<void()> onComplete = {});
    // Turns to an absolute angle the shorter way round.
    static void RotateTo(GameObject* object, float angle, float seconds, std::function<void()> onComplete = {});
    // Turns by an added angle (any size, the long way if asked).
    static void RotateBy(GameObject* object, float delta, float seconds, std::function<void()> onComplete = {});
    static void Scale(GameObject* object, Vec3 to, float seconds, std::function<void()> onComplete = {});

    static bool IsTweening(const GameObject* object);

    // One frame of these tweens, as the frame loop steps its game.
    void Step(float dt);
    void KillAll() { m_running.clear(); }

private:
    struct Running {
        ObjectRef target;
        Kind kind;
        Vec3 from, to;
        float duration, elapsed;
        std::function<void()> onComplete;
        // A turn the shorter way ends on the asked angle itself, not an equivalent one.
        std::optional<float> finalAngle;
    };
    static void Start(Running tween);

    std::vector<Running> m_running;
};

} // namespace Rillway
