// What an effect receiver under a pipe piece plays.
#pragma once

#include <cstdint>

namespace Rillway {

enum class EffectType : int32_t {
    None = 0,
    PlayWater = 1,
    Lightning = 2,
    Explode = 4,
    Electric = 8,
};

} // namespace Rillway
