// The lifecycle every panel follows: look its UI up once, attach handlers once,
// initialise on each showing, dispose on hiding.
#pragma once

namespace Rillway {

class IManagerHandler {
public:
    virtual ~IManagerHandler() = default;
    virtual bool viewFlag() const = 0;
    virtual void SetViewFlag(bool value) = 0;
    virtual void Init() = 0;
    virtual void FindView() = 0;
    virtual void AddEventListener() = 0;
    virtual void Dispose() = 0;
};

// Keeps the lifecycle flag and runs the once-only part of Init.
class ManagerHandler : public IManagerHandler {
public:
    bool viewFlag() const override { return _viewFlag; }
    void SetViewFlag(bool value) override { _viewFlag = value; }

protected:
    // The guard at the head of every Init: the first call looks the UI up and,
    // unless told otherwise, attaches the handlers.
    void LifecycleGuard(bool attachListeners = true)
    {
        if (viewFlag())
            return;
        SetViewFlag(true);
        FindView();
        if (attachListeners)
            AddEventListener();
    }

private:
    bool _viewFlag = false;
};

} // namespace Rillway
