// Ends the application at the end of the current frame.
#pragma once

namespace Rillway {

class IQuitService {
public:
    virtual ~IQuitService() = default;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

} // namespace Rillway
