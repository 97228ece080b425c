// The headless game's output read back: a JSON value a line (its dumps).
#pragma once

#include "platform/Json.h"

#include <string>
#include <vector>

namespace Rillway::Testing {

// Each line of `text` parsed as JSON; a line that is not JSON throws.
std::vector<Json> JsonLines(const std::string& text);

} // namespace Rillway::Testing
