// How long each sound clip plays, from data/audio.json: a clip counts as playing for its length.
#pragma once

#include <map>
#include <string>

namespace Rillway {

class ClipLengths {
public:
    static constexpr int kLongestSeconds = 600;

    // Seconds by clip name. A file that is missing, malformed or of the wrong shape
    // throws std::runtime_error naming the file and the place:
    // "data/audio.json: clips.bg: must be a number of seconds from 0 to 600, found \"long\"".
    static std::map<std::string, float> Load(const std::string& path);
    // The game's own file.
    static std::map<std::string, float> Game();
};

} // namespace Rillway
