// An animated element under a piece (its water flow, lightning, charge, explosion)
// as the board sees it; the game's animation-event receiver implements it.
#pragma once

#include "board/PumpType.h"

#include <string>

namespace Rillway {

class IPumpEffectReceiver {
public:
    virtual ~IPumpEffectReceiver() = default;
    // Remembers the kind of the piece it belongs to and binds to its animator.
    virtual void Init(PumpType pType) = 0;
    // Sets an animation parameter, showing and scaling the element first when asked.
    virtual void SetAnimBoolTrue(const std::string& pAnim, bool pIsSetObjActive) = 0;
};

} // namespace Rillway
