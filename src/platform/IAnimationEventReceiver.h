// Receives the named events that animation clips fire at chosen times.
#pragma once

#include <string>

namespace Rillway {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

} // namespace Rillway
