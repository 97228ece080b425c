// The common shape of a screen's manager: one instance, the panel lifecycle.
#pragma once

#include "platform/Component.h"
#include "platform/IManagerHandler.h"
#include "platform/Singleton.h"

namespace Rillway {

// Screens override what their panel does; the default Init is the guard alone.
template <class Derived>
class PanelManager : public ComponentOf<Derived>, public Singleton<Derived>, public ManagerHandler {
public:
    void Init() override { LifecycleGuard(); }
    void FindView() override {}
    void AddEventListener() override {}
    void Dispose() override {}
};

} // namespace Rillway
