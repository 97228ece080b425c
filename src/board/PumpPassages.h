// The kind table: which passages a piece offers in each rotation state.
#pragma once

#include "board/PumpType.h"

#include <cstdint>
#include <span>

namespace Rillway {

// The passages (side sums) of a kind in a rotation state, in the order
// CheckPumpDirType stores them in m_dirType. The source's entry is its single
// opening side; the sink never has any. A state outside a kind's table gets
// the table's "other states" column, so stored data that was never validated
// still behaves as the pieces do.
std::span<const int32_t> PumpPassages(PumpType pType, int32_t pRotateState);

// m_PumpRotateCount of a kind: 2 or 4, and 0 for None.
int32_t PumpRotateCount(PumpType pType);

} // namespace Rillway
