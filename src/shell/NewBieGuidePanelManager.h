// The tutorial overlay; for now it holds which steps are still to be taught.
#pragma once

#include "shell/PanelManager.h"

namespace Rillway {

class NewBieGuidePanelManager : public PanelManager<NewBieGuidePanelManager> {
public:
    static constexpr const char* kClassName = "NewBieGuidePanelManager";

    // Each flag is true when that step is no longer needed; the profile sets them.
    bool _hasGuidePump = false;
    bool _hasGuideWater = false;
    bool _hasGuide4TipsTrans = false;
    bool _hasGuideExplode = false;
};

} // namespace Rillway
