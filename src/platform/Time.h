// The simulated clock that the frame loop advances; nothing in the game reads the wall clock.
#pragma once

namespace Rillway {

class Time {
public:
    // Seconds since the frame loop of the game being played (GameContext)
    // started; 0 while no game is played.
    static double time();
};

} // namespace Rillway
