// The ad formats, each with its own unit identifier.
#pragma once

#include "ads/EnumNames.h"

namespace Rillway {

enum class AdsIDType { Banner = 0, Inter = 1, Reward = 2 };

template <>
struct EnumNameTable<AdsIDType> {
    static constexpr std::array<std::string_view, 3> names{"Banner", "Inter", "Reward"};
};

} // namespace Rillway
