// Finds the game's typeface on this machine through fontconfig.
#pragma once

#include <optional>
#include <string>

namespace Rillway {

class FontFinder {
public:
    static constexpr const char* kFamily = "DejaVu Sans";
    // The font file of the family's regular or bold face, or nothing when
    // fontconfig knows no face of that family at all.
    static std::optional<std::string> Find(bool bold);
};

} // namespace Rillway
