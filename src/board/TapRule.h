// The tap rule: how one tap turns a piece, for the pieces and the tests alike.
#pragma once

#include "board/PumpType.h"

#include <cstdint>

namespace Rillway {

// The rotation state a tap leaves a piece of kind pType in. The straight, the
// crossing and the double elbow go from 0 to 1 and from every other state to
// 0; the elbow goes round 0, 1, 2, 3 and does not turn from a state outside
// them; the source and the sink never turn.
int32_t TappedRotateState(PumpType pType, int32_t pRotateState);

} // namespace Rillway
