/*
 * Splits the text at newlines and parses each piece alone; a final newline adds no extra value.
 */
#include "support/JsonLines.h"

#include <sstream>

namespace Rillway::Testing {

std::vector<Json> JsonLines(const std::string& text)
{
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

} // namespace Rillway::Testing
