// The chapter grid of sixteen fixed levels, with buttons to the chapters before and after.
#pragma once

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/PanelManager.h"
#include "platform/Text.h"

#include <vector>

namespace Rillway {

class FixedLevelPanelManager : public PanelManager<FixedLevelPanelManager> {
public:
    static constexpr const char* kClassName = "FixedLevelPanelManager";
    static constexpr int kLevelsPerChapter = 16;

    // Builds the cells of the current chapter; run by the panel stack and the chapter buttons.
    void Init() override;
    void FindView() override;
    void AddEventListener() override;

    // A tap on a level's cell: the HUD and the board open over the grid with the level.
    void OnClickGridCell(int level);

    GameObject* m_layerGrid = nullptr;
    Text* m_chapterTxt = nullptr;
    Button* m_backBtn = nullptr;
    Button* m_foreBtn = nullptr;
    // The object copied for each cell.
    GameObject* m_cellTemplate = nullptr;
    int m_totalLevels = 0;
    int m_currLevelIndex = 1;
    // Survives the hiding of the grid: the chapter the player last looked at.
    static inline int m_currChapterIndex = 1;
    std::vector<ObjectRef> m_gridCells;
    // False: the next Init shows the chapter of the level last loaded. The screens
    // that reopen the grid after play set it so.
    bool m_backAndFore = false;

private:
    // +1 for the next chapter, -1 for the previous one.
    void TurnChapter(int pStep);
};

} // namespace Rillway
