// The simulated clock that the frame loop advances; nothing in the game reads the wall clock.
#pragma once

namespace Rillway {

class Time {
public:
    // Seconds since the frame loop started.
    static double time() { return Now(); }

    static void Reset() { Now() = 0; }
    static void Advance(float dt) { Now() += dt; }

private:
    static double& Now() { static double now = 0; return now; }
};

} // namespace Rillway
