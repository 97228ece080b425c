// Commands handed to the driver one at a time, each chosen while the game runs:
// what a person types, or what the soak's player picks from the screen it sees.
#pragma once

#include "app/driver/Script.h"

#include <optional>

namespace Rillway {

class FrameLoop;

class ICommandSource {
public:
    virtual ~ICommandSource() = default;
    // The next command, asked for once the one before it has run; nothing ends the play.
    virtual std::optional<ScriptCommand> Next(FrameLoop& loop) = 0;
};

} // namespace Rillway
