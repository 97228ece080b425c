// A file's bytes as the tests read it back.
#pragma once

#include <string>

namespace Rillway::Testing {

// The whole of the file at `path`, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::string& path);

} // namespace Rillway::Testing
