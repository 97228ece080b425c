// Where the player's profile lives when the command line names none.
#pragma once

#include <string>

namespace Rillway {

// $XDG_DATA_HOME/rillway/profile.db, else $HOME/.local/share/rillway/profile.db.
std::string DefaultProfilePath();

// The rule behind DefaultProfilePath over given values (null when unset), so it can be
// checked without touching the environment.
std::string ProfilePathFor(const char* xdgDataHome, const char* home);

} // namespace Rillway
