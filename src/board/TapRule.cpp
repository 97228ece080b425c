// The tap rule as one function, and the taps it takes from one state to another.
#include "board/TapRule.h"

namespace Rillway {

namespace {

// The elbow's four states go round in four taps, the other pipes' two in two,
// and a stored state outside them joins the round with the first tap, so
// three taps reach whatever taps can reach.
constexpr int32_t kMostTaps = 3;

} // namespace

int32_t TappedRotateState(PumpType pType, int32_t pRotateState)
{
    switch (pType) {
    case PumpType::SingleLine:
    case PumpType::DoubleLine:
    case PumpType::DoubleCurve:
        return pRotateState == 0 ? 1 : 0;
    case PumpType::SingleCurve:
        if (pRotateState >= 0 && pRotateState <= 3)
            return (pRotateState + 1) % 4;
        return pRotateState;
    case PumpType::StartPump:
    case PumpType::EndPump:
    case PumpType::None:
        break;
    }
    return pRotateState;
}

std::optional<int32_t> TapsToReach(PumpType pType, int32_t pFrom, int32_t pTo)
{
    int32_t state = pFrom;
    for (int32_t taps = 0; taps <= kMostTaps; ++taps) {
        if (state == pTo)
            return taps;
        state = TappedRotateState(pType, state);
    }
    return std::nullopt;
}

} // namespace Rillway
