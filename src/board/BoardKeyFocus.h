// The arrow keys over the board: they move the keyboard's focus from piece to piece,
// starting from the source, so that Space and Enter tap the piece as a finger would.
#pragma once

#include "platform/Component.h"
#include "platform/IArrowKeyHandler.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Rillway {

class Pump;

class BoardKeyFocus : public ComponentOf<BoardKeyFocus>, public IArrowKeyHandler {
public:
    std::optional<std::string> OnArrowKey(Key key, KeyFocus& focus) override;

    // Row and column.
    using Cell = std::pair<int, int>;
    // Where an arrow goes from `from` among the cells that hold a piece a tap can reach:
    // along the row for Left and Right; for Up and Down to the nearest such row, at the
    // piece nearest in column (the left one of two). Nothing when no piece lies that way.
    static std::optional<Cell> Next(const std::vector<Cell>& pieces, Cell from, Key key);

private:
    // The cell last focused, kept across restarts and Tab's visits to the controls.
    std::optional<Cell> m_cell;
};

} // namespace Rillway
