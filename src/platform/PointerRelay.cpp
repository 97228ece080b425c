#include "platform/PointerRelay.h"

namespace Rillway {

bool PointerRelay::OnPointerClick()
{
    if (!onClick)
        return false;
    auto callback = onClick; // the callback may replace itself
    callback(gameObject());
    return true;
}

} // namespace Rillway
