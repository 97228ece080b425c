// What a refused input is told.
#pragma once

#include <functional>
#include <string>

namespace Rillway::Testing {

// The message of the std::runtime_error that `run` throws, or "(no error)".
std::string ErrorMessage(const std::function<void()>& run);

} // namespace Rillway::Testing
