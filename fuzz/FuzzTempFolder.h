// A folder of the fuzz target's own for the files the game reads by path.
#pragma once

#include <string>
#include <string_view>

namespace Rillway {

// Made under the temporary folder on first use and removed, with everything
// in it, when the program ends.
class FuzzTempFolder {
public:
    static const std::string& Path();
    // Writes pText to the file pName of the folder, replacing it, and answers its path.
    static std::string Write(const std::string& pName, std::string_view pText);
};

} // namespace Rillway
