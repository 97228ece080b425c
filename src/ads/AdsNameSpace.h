// The places in the game that ask for an advert.
#pragma once

#include "ads/EnumNames.h"

namespace Rillway {

enum class AdsNameSpace { None = 0, Banner = 1, FirstLoading = 2, StartGame = 3, EndGame = 4, Gift = 5, DoubleGift = 6, HomeBack = 7 };

template <>
struct EnumNameTable<AdsNameSpace> {
    static constexpr std::array<std::string_view, 8> names{"None", "Banner", "FirstLoading", "StartGame",
                                                           "EndGame", "Gift", "DoubleGift", "HomeBack"};
};

} // namespace Rillway
