// Which piece kind each plumbID of a level record selects, for the game's template list and the tools alike.
#pragma once

#include "board/PumpType.h"

#include <cstdint>
#include <optional>

namespace Rillway {

// The template list holds a blank cell first and then the six kinds in
// PumpType order, so a plumbID reads as the kind's own number.
inline constexpr int32_t kBlankPlumbID = 0;
inline constexpr int32_t kPumpTemplateCount = 7;

constexpr bool IsPlumbID(int32_t pPlumbID) { return pPlumbID >= 0 && pPlumbID < kPumpTemplateCount; }

// The kind a template carries; None for the blank cell, no value for an index past the list.
constexpr std::optional<PumpType> PumpTypeOfPlumbID(int32_t pPlumbID)
{
    if (!IsPlumbID(pPlumbID))
        return std::nullopt;
    return static_cast<PumpType>(pPlumbID);
}

constexpr int32_t PlumbIDOf(PumpType pType) { return static_cast<int32_t>(pType); }

} // namespace Rillway
