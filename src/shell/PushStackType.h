// How a panel takes part in one panel-stack operation.
#pragma once

#include <cstdint>

namespace Rillway {

// Compared for equality only, never combined.
enum class PushStackType : int32_t {
    None = 0,
    ChangeStackChangeShow = 1,
    OnlyChangeShow = 2,
    NeitherChange = 4,
    ChangeShowNoEffChangeStack = 8,
    ChangeSSNoInit = 16,
    NeitherChangeAndNoEff = 32,
};

} // namespace Rillway
