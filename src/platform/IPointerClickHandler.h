// Something on an object that reacts to a tap on it.
#pragma once

namespace Rillway {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Answers whether the tap was taken; an untaken tap goes on to the parent.
    virtual bool OnPointerClick() = 0;
};

} // namespace Rillway
