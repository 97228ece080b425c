// The driver's "advert inter|reward PLACEMENT": asks the placement policy for an
// advert as a screen does, with callbacks that write to the log.
#pragma once

#include <string>

namespace Rillway {

class AdvertCommand {
public:
    // Whether the two words name a format ("inter" or "reward") and a placement.
    static bool IsFormat(const std::string& format);
    static bool IsPlacement(const std::string& placement);
    static void Run(const std::string& format, const std::string& placement);
};

} // namespace Rillway
