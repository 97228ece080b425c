// The dialog panel. Its screen is built on this lifecycle.
#pragma once

#include "platform/PanelManager.h"

namespace Rillway {

class ConfigUIPanelManager : public PanelManager<ConfigUIPanelManager> {
public:
    static constexpr const char* kClassName = "ConfigUIPanelManager";
};

} // namespace Rillway
