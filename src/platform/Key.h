// The keys the game answers to.
#pragma once

namespace Rillway {

enum class Key {
    Back, // Escape on a keyboard, the back key of a phone
};

} // namespace Rillway
