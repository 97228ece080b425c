/*
 * Places the shown children of an object on a centred grid. Configure takes the settings; each
 * Arrange call then counts the shown children, derives the grid's extent and writes every shown
 * child's position and size.
 */
#include "platform/GridLayout.h"

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/JsonFields.h"

#include <algorithm>

namespace Rillway {

void GridLayout::Configure(const Json& s)
{
    if (s.contains("cellSize"))
        cellSize = ReadVec2(s["cellSize"]);
    if (s.contains("spacing"))
        spacing = ReadVec2(s["spacing"]);
    constraintCount = s.value("constraintCount", constraintCount);
}

void GridLayout::Arrange()
{
    GameObject* owner = gameObject();
    if (!owner || constraintCount < 1)
        return;
    int shown = 0;
    for (const auto& child : owner->children())
        shown += child->activeSelf() ? 1 : 0;
    // A grid with fewer children than a row holds is as wide as its children, so it stays centred.
    int columns = std::min(constraintCount, std::max(shown, 1));
    // Division rounded up: 7 shown children in 3 columns give (7 + 2) / 3 = 3 rows. With none
    // shown it gives 0, and the loop below places nothing.
    int rows = (shown + columns - 1) / columns;
    float width = columns * cellSize.x + (columns - 1) * spacing.x;
    float height = rows * cellSize.y + (rows - 1) * spacing.y;
    int index = 0;
    for (const auto& child : owner->children()) {
        if (!child->activeSelf())
            continue;
        // Only shown children advance the index, so hidden ones leave no gap.
        int row = index / columns;
        int column = index % columns;
        // With 3 columns, cells of 100 and spacing 10, width is 320 and x runs -110, 0, 110.
        child->localPosition.x = -width / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x);
        child->localPosition.y = height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y);
        child->size = cellSize;
        ++index;
    }
}

} // namespace Rillway
