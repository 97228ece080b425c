// Arranges the shown children of its object in rows of equal cells.
#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

namespace Rillway {

class GridLayout : public ComponentOf<GridLayout> {
public:
    void Configure(const Json& settings) override;
    FrameSteps Steps() const override
    {
        FrameSteps steps = ComponentOf::Steps();
        steps.arrange = true;
        return steps;
    }
    // Places the children: left to right, top to bottom, centred on the object.
    void Arrange();

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int constraintCount = 1; // cells per row
};

} // namespace Rillway
