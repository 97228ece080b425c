/*
 * Reads a file into a string by streaming its whole buffer through a string stream.
 */
#include "support/ReadFile.h"

#include <fstream>
#include <sstream>

namespace Rillway::Testing {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Rillway::Testing
