// The game's numbered sounds; sound t is clip t - 1 of the audio manager's list.
#pragma once

#include <cstdint>

namespace Rillway {

enum class AudioType : int32_t {
    None = 0,
    Bg = 1,
    Rate = 2,
    Coin = 3,
    Stars = 4,
    Robot = 5,
    WaterFlow = 6,
    PumpClick = 7,
    Currency = 8,
    Explode = 9,
    Chapters = 10,
    Lightning = 11,
    Other = 12,
};

} // namespace Rillway
