// Calls back when its object is tapped; the pieces and touch areas use it.
#pragma once

#include "platform/Component.h"
#include "platform/IPointerClickHandler.h"

#include <functional>

namespace Rillway {

class GameObject;

class PointerRelay : public ComponentOf<PointerRelay>, public IPointerClickHandler {
public:
    bool OnPointerClick() override;

    // The tapped object is passed to the callback.
    std::function<void(GameObject*)> onClick;
};

} // namespace Rillway
