// The chapter grid of sixteen fixed levels.
#pragma once

#include "platform/PanelManager.h"

namespace Rillway {

class FixedLevelPanelManager : public PanelManager<FixedLevelPanelManager> {
public:
    static constexpr const char* kClassName = "FixedLevelPanelManager";

    // A tap on a level's cell: the HUD and the board open over the grid with the level.
    void OnClickGridCell(int level);
};

} // namespace Rillway
