// The kinds of show rule of a placement.
#pragma once

#include "ads/EnumNames.h"

namespace Rillway {

enum class ShowAdsType { Count = 0, Time = 1 };

template <>
struct EnumNameTable<ShowAdsType> {
    static constexpr std::array<std::string_view, 2> names{"Count", "Time"};
};

} // namespace Rillway
