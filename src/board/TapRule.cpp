// The tap rule as one function.
#include "board/TapRule.h"

namespace Rillway {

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

} // namespace Rillway
