// Leaving one of SDL's subsystems; the last one out shuts SDL down, which frees
// what SDL keeps beside its subsystems (its D-Bus connection, its hints).
#pragma once

#include <cstdint>

namespace Rillway {

void QuitSdlSubsystem(std::uint32_t flags);

} // namespace Rillway
