// The level catalogues the game ships, installed for a test: other tests put
// their own small catalogues in and leave them there.
#pragma once

#include "board/LevelCatalogue.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/Resources.h"

namespace Rillway::Testing {

inline void UseShippedCatalogues()
{
    // Read once per test run; the daily one is large.
    static const LevelData fixed = LoadLevelData(Resources::PathOf("Data/LevelData"));
    static const LevelDailyData daily = LoadLevelDailyData(Resources::PathOf("Data/LevelDailyData"));
    RillwayGamePanelManager::UseCatalogues(fixed, daily);
}

} // namespace Rillway::Testing
