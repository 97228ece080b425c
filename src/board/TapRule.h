// The tap rule: how one tap turns a piece, for the pieces, the standard taps and the tests alike.
#pragma once

#include "board/PumpType.h"

#include <cstdint>
#include <optional>

namespace Rillway {

// The rotation state a tap leaves a piece of kind pType in. The straight, the
// crossing and the double elbow go from 0 to 1 and from every other state to
// 0; the elbow goes round 0, 1, 2, 3 and does not turn from a state outside
// them; the source and the sink never turn.
int32_t TappedRotateState(PumpType pType, int32_t pRotateState);

// How many taps turn a piece of kind pType from pFrom to pTo, the fewest; none
// when no number of taps does (an elbow stored outside 0 to 3, a state outside
// the kind's cycle, the source or the sink in another state).
std::optional<int32_t> TapsToReach(PumpType pType, int32_t pFrom, int32_t pTo);

} // namespace Rillway
