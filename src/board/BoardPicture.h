// Boards drawn as small ASCII pictures, for tests, benchmarks and hand-made levels.
//
// One line per row, cells separated by blanks. A cell is "." for a blank cell,
// or a kind letter followed by the rotation state (0 when left out):
//   I straight   L elbow   X crossing   Z double elbow   S source   E sink
// The source may also be drawn by the side it opens: S^ S< Sv S> (states 0-3).
//
//   S> I0 L2
//   .  .  I1
//   .  .  E
#pragma once

#include "board/SearchBoard.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Rillway {

inline SearchCell CellFromToken(const std::string& pToken)
{
    SearchCell cell;
    switch (pToken[0]) {
    case 'I': cell.m_type = PumpType::SingleLine; break;
    case 'L': cell.m_type = PumpType::SingleCurve; break;
    case 'X': cell.m_type = PumpType::DoubleLine; break;
    case 'Z': cell.m_type = PumpType::DoubleCurve; break;
    case 'S': cell.m_type = PumpType::StartPump; break;
    case 'E': cell.m_type = PumpType::EndPump; break;
    default: throw std::invalid_argument("board picture: unknown cell \"" + pToken + "\"");
    }
    const std::string state = pToken.substr(1);
    if (state.empty())
        return cell;
    if (cell.m_type == PumpType::StartPump && state.size() == 1) {
        const std::string_view arrows = "^<v>";
        const size_t arrow = arrows.find(state[0]);
        if (arrow != std::string_view::npos) {
            cell.m_currRotateState = static_cast<int32_t>(arrow);
            return cell;
        }
    }
    size_t used = 0;
    cell.m_currRotateState = std::stoi(state, &used);
    if (used != state.size())
        throw std::invalid_argument("board picture: bad state in \"" + pToken + "\"");
    return cell;
}

// The picture's own size, or a larger board (a whole sheet) with the picture in its top-left corner.
inline SearchBoard BoardFromPicture(std::string_view pPicture, int32_t pRows = 0, int32_t pColumns = 0)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines{std::string(pPicture)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string token; words >> token;)
            tokens.push_back(token);
        if (!tokens.empty())
            rows.push_back(std::move(tokens));
    }
    const int32_t pictureRows = static_cast<int32_t>(rows.size());
    const int32_t pictureColumns = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
    for (const std::vector<std::string>& row : rows) {
        if (static_cast<int32_t>(row.size()) != pictureColumns)
            throw std::invalid_argument("board picture: rows of different lengths");
    }
    SearchBoard board(std::max(pRows, pictureRows), std::max(pColumns, pictureColumns));
    for (int32_t row = 0; row < pictureRows; ++row) {
        for (int32_t column = 0; column < pictureColumns; ++column) {
            const std::string& token = rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
            if (token != ".")
                board.Set({row, column}, CellFromToken(token));
        }
    }
    return board;
}

// The inverse, for failure messages: states always written as numbers.
inline std::string PictureOf(const SearchBoard& pBoard)
{
    std::string text;
    for (int32_t row = 0; row < pBoard.Rows(); ++row) {
        for (int32_t column = 0; column < pBoard.Columns(); ++column) {
            const std::optional<SearchCell> cell = pBoard.At({row, column});
            std::string token(1, cell ? " ILXZSE"[static_cast<int>(cell->m_type)] : '.');
            if (cell)
                token += std::to_string(cell->m_currRotateState);
            token.resize(4, ' ');
            text += token;
        }
        text += '\n';
    }
    return text;
}

} // namespace Rillway
