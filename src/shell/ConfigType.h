// The modes of the dialog panel.
#pragma once

#include <cstdint>

namespace Rillway {

// Single bits, compared for equality only.
enum class ConfigType : int32_t {
    None = 0,
    SoundConfig = 1,
    RateConfig = 2,
    AdConfig = 4,
    DailyPassConfig = 8,
    CoinGainConfig = 16,
    CoinGainInGameConfig = 32,
    CoinGainInScore = 64,
};

} // namespace Rillway
