// Where an arrow key takes the focus on a board with gaps.
#include "board/BoardKeyFocus.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Rillway::Testing {
namespace {

using Cell = BoardKeyFocus::Cell;

// '#' a piece a tap can reach, '.' none.
std::vector<Cell> Pieces(const std::vector<std::string>& rows)
{
    std::vector<Cell> pieces;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#')
                pieces.push_back({r, c});
    return pieces;
}

TEST(BoardKeyFocusTest, AnArrowGoesToTheNearestPieceThatWay)
{
    const auto pieces = Pieces({
        "#.##.#", // 0
        "......", // 1
        ".#...#", // 2
        "#.#...", // 3
        "...#..", // 4
    });
    struct Case {
        Cell from;
        Key key;
        std::optional<Cell> to;
    };
    const Case cases[] = {
        {{0, 0}, Key::Right, Cell{0, 2}}, // over the gap
        {{0, 3}, Key::Right, Cell{0, 5}},
        {{0, 5}, Key::Right, std::nullopt}, // the edge: no wrapping
        {{0, 5}, Key::Left, Cell{0, 3}},
        {{0, 0}, Key::Left, std::nullopt},
        {{0, 2}, Key::Down, Cell{2, 1}}, // past the empty row, to the nearer column
        {{0, 3}, Key::Down, Cell{2, 1}}, // columns 1 and 5 are both two away: the left one
        {{2, 5}, Key::Down, Cell{3, 2}},
        {{3, 2}, Key::Down, Cell{4, 3}},
        {{4, 3}, Key::Down, std::nullopt},
        {{4, 3}, Key::Up, Cell{3, 2}},
        {{2, 5}, Key::Up, Cell{0, 5}},
        {{0, 0}, Key::Up, std::nullopt},
        {{3, 0}, Key::Right, Cell{3, 2}},
    };
    for (const Case& c : cases) {
        std::ostringstream what;
        what << "from " << c.from.first << "," << c.from.second << " key " << static_cast<int>(c.key);
        SCOPED_TRACE(what.str());
        EXPECT_EQ(BoardKeyFocus::Next(pieces, c.from, c.key), c.to);
    }
}

} // namespace
} // namespace Rillway::Testing
