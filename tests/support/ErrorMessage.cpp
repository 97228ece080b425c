/*
 * Runs the callable and turns a std::runtime_error into its text; exceptions of other types pass
 * through.
 */
#include "support/ErrorMessage.h"

#include <stdexcept>

namespace Rillway::Testing {

std::string ErrorMessage(const std::function<void()>& run)
{
    try {
        run();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace Rillway::Testing
