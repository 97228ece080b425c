// A JSON object of preference values that the driver stores in the profile before
// start-up, so a script can begin at a given highest level or coin balance.
#pragma once

#include "platform/IPreferenceStore.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class PrefsFile {
public:
    // Reads {"key": integer or string, ...}. A file that cannot be read, is not such
    // an object, or holds any other kind of value (or an integer beyond 32 bits)
    // answers nothing and a message naming the file and the key in `error`, so a bad
    // file stores nothing at all.
    static std::optional<std::vector<PreferenceEntry>> Read(const std::string& path, std::string& error);
    static void Store(const std::vector<PreferenceEntry>& entries, IPreferenceStore& store);
};

} // namespace Rillway
