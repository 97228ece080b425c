/*
 * Turns an arrow key into a move of the keyboard focus between pieces. OnArrowKey gathers the
 * cells whose piece input can reach, picks a starting cell, lets Next choose the target, and hands
 * the focus a lookup for it. Next works on plain cells alone, without the board store. The chosen
 * cell stays in m_cell as the start of the next move.
 */
#include "board/BoardKeyFocus.h"

#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/GameObject.h"
#include "platform/InputRouter.h"
#include "platform/KeyFocus.h"
#include "platform/Scene.h"

#include <cstdlib>

namespace Rillway {

namespace {

Pump* PieceAt(BoardKeyFocus::Cell cell)
{
    RLProxy* store = RLProxy::Instance();
    return store ? store->CheckIfPumpDataExist(cell.first, cell.second) : nullptr;
}

} // namespace

std::optional<BoardKeyFocus::Cell> BoardKeyFocus::Next(const std::vector<Cell>& pieces, Cell from, Key key)
{
    auto [row, column] = from;
    std::optional<Cell> best;
    // Whether `c` lies that way and is nearer than the best so far.
    auto better = [&](Cell c) {
        auto [r, col] = c;
        switch (key) {
        case Key::Right: return r == row && col > column && (!best || col < best->second);
        case Key::Left: return r == row && col < column && (!best || col > best->second);
        case Key::Up:
        case Key::Down: {
            // Rows on the wrong side are refused, the current row among them.
            if (key == Key::Up ? r >= row : r <= row)
                return false;
            // A nearer row wins whatever its column; columns are compared only within the same
            // row.
            if (!best || r != best->first)
                return !best || (key == Key::Up ? r > best->first : r < best->first);
            // From column 3, pieces at columns 2 and 4 are both 1 away, and column 2 is taken.
            int d = std::abs(col - column), bestD = std::abs(best->second - column);
            return d < bestD || (d == bestD && col < best->second);
        }
        default: return false;
        }
    };
    for (Cell c : pieces)
        if (better(c))
            best = c;
    return best;
}

// Answers nothing when the focus was set, otherwise the reason it was not.
std::optional<std::string> BoardKeyFocus::OnArrowKey(Key key, KeyFocus& focus)
{
    RLProxy* store = RLProxy::Instance();
    Scene* scene = gameObject()->SceneOf();
    if (!store || !scene)
        return "there is no board";
    std::vector<Cell> pieces;
    std::optional<Cell> source;
    // The scan goes row by row, so without a reachable source the start is the first reachable
    // piece of the topmost row that has one.
    for (int r = 0; r < store->RowCount(); ++r)
        for (int c = 0; c < store->ColumnCount(); ++c)
            if (Pump* p = store->CheckIfPumpDataExist(r, c); p && InputRouter::Reaches(*scene, *p->gameObject())) {
                pieces.push_back({r, c});
                if (p->m_type == PumpType::StartPump)
                    source = Cell{r, c};
            }
    if (pieces.empty())
        return "no piece on the board can be reached";
    // The remembered cell may hold no piece by now; the move then starts afresh from the source.
    Pump* last = m_cell ? PieceAt(*m_cell) : nullptr;
    Cell from = last ? *m_cell : source.value_or(pieces.front());
    Cell to = Next(pieces, from, key).value_or(from);
    // The first arrow always shows the ring; later ones say when they lead nowhere.
    if (last && focus.Focused() == last->gameObject() && to == from)
        return "no piece lies that way";
    m_cell = to;
    // Captures the cell, not the piece, so each lookup finds what stands there at that time, or
    // null.
    focus.FocusOn([to]() -> GameObject* {
        Pump* piece = PieceAt(to);
        return piece ? piece->gameObject() : nullptr;
    });
    return std::nullopt;
}

} // namespace Rillway
