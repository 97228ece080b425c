// Where the player's profile lives when the command line names none.
#include "platform/ProfilePath.h"

#include <cstdlib>
#include <filesystem>

namespace Rillway {

std::string ProfilePathFor(const char* xdgDataHome, const char* home)
{
    namespace fs = std::filesystem;
    // The XDG rules say an empty or relative value is to be ignored, not resolved.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return (fs::path(xdgDataHome) / "rillway" / "profile.db").string();
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "rillway" / "profile.db").string();
    // No home at all (a bare sandbox): keep the profile in the working folder.
    return (fs::path("rillway") / "profile.db").string();
}

std::string DefaultProfilePath() { return ProfilePathFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

} // namespace Rillway
