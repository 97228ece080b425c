// Something that steers the keyboard's focus over its own objects with the arrow keys
// (the board over its pieces); what lies below it is left out of Tab's round.
#pragma once

#include "platform/Key.h"

#include <optional>
#include <string>

namespace Rillway {

class KeyFocus;

class IArrowKeyHandler {
public:
    virtual ~IArrowKeyHandler() = default;
    // Moves `focus` for Left, Right, Up or Down; answers why it could not, or nothing when it did.
    virtual std::optional<std::string> OnArrowKey(Key key, KeyFocus& focus) = 0;
};

} // namespace Rillway
