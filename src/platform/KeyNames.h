// The keys by name, as scripts and the scene write them ("Right", "Shift+Tab", "H").
#pragma once

#include "platform/Key.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class KeyNames {
public:
    // "Escape" and "Back" both name the back key.
    static std::optional<Key> Parse(const std::string& name);
    static std::string Name(Key key);
    // Every name Parse takes, in a fixed order.
    static std::vector<std::string> All();
};

} // namespace Rillway
