// The kinds of piece a board cell can hold.
#pragma once

#include <cstdint>

namespace Rillway {

enum class PumpType : int32_t {
    None = 0,
    SingleLine = 1,
    SingleCurve = 2,
    DoubleLine = 3,
    DoubleCurve = 4,
    StartPump = 5,
    EndPump = 6,
};

// The four kinds the player can turn; the route search passes water only through these.
constexpr bool IsPipeKind(PumpType pType)
{
    return pType == PumpType::SingleLine || pType == PumpType::SingleCurve
        || pType == PumpType::DoubleLine || pType == PumpType::DoubleCurve;
}

} // namespace Rillway
