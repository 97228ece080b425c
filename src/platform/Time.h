// The simulated clock that the frame loop advances; nothing in the game reads the wall clock.
#pragma once

namespace Rillway {

class Time {
public:
    // Seconds since the frame loop started.
    static double time() { return Now(); }
    // Length of the frame being stepped, in seconds.
    static float deltaTime() { return Delta(); }

    static void Reset() { Now() = 0; Delta() = 0; }
    static void Advance(float dt) { Delta() = dt; Now() += dt; }

private:
    static double& Now() { static double now = 0; return now; }
    static float& Delta() { static float delta = 0; return delta; }
};

} // namespace Rillway
