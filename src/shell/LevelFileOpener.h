// Opens a designer's level file on the board, over the main menu, as a level cell opens a fixed level.
#pragma once

#include "board/LevelCatalogue.h"

#include <string>

namespace Rillway {

class LevelFileOpener {
public:
    // Leaves the daily challenge, pushes the second page, the HUD and the
    // board as one entry, so that the back button and the level-complete
    // screen's close both lead back to the main menu, and loads pLevel with
    // pName as its caption. Does nothing before the game has started.
    static void Open(LevelDataInfo pLevel, std::string pName);
};

} // namespace Rillway
