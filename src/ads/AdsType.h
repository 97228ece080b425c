// The ad networks.
#pragma once

#include "ads/EnumNames.h"

namespace Rillway {

// Gives each ad network a number that is also its name's position below.
enum class AdsType { AdsAdmob = 0, AdsUnity = 1 };

template <>
struct EnumNameTable<AdsType> {
    static constexpr std::array<std::string_view, 2> names{"AdsAdmob", "AdsUnity"};
};

} // namespace Rillway
