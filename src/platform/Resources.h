// Data assets by name: "Data/LevelData" is data/LevelData.json.
#pragma once

#include "platform/JsonFwd.h"

#include <string>

namespace Rillway {

class Resources {
public:
    // The data folder: $RILLWAY_DATA_DIR, else the installed game's share/rillway,
    // else the one the build was made from.
    static std::string DataDir();
    static std::string PathOf(const std::string& name);
    // Parses an asset; a missing or malformed file throws std::runtime_error
    // with a message that names the file and the place.
    static Json LoadJson(const std::string& name);
    static Json LoadJsonFile(const std::string& path);
};

} // namespace Rillway
