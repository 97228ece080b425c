/*
 * Turns a JSON file into typed entries and, as a separate step, writes them to a store. Read
 * gathers the entries in a local list and hands it over only once the last one has passed. The
 * loader's runtime_error becomes the text in `error`, like the refusals made here.
 */
#include "app/driver/PrefsFile.h"

#include "platform/Json.h"
#include "platform/Resources.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <variant>

namespace Rillway {

std::optional<std::vector<PreferenceEntry>> PrefsFile::Read(const std::string& path, std::string& error)
{
    Json doc;
    try {
        doc = Resources::LoadJsonFile(path);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = path + ": expected a JSON object of keys to integers or strings";
        return std::nullopt;
    }
    std::vector<PreferenceEntry> entries;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            entries.push_back({key, value.get<std::string>()});
            continue;
        }
        bool whole = value.is_number_integer();
        // The parser keeps non-negative integers as unsigned, so they are compared in 64 bits
        // before being narrowed: 2147483647 passes, while 2147483648 is refused rather than
        // wrapped.
        if (whole && value.is_number_unsigned())
            whole = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        else if (whole) {
            auto v = value.get<std::int64_t>();
            whole = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        }
        // Also reached by 3.0, true, null, arrays and objects, none of which counts as an integer.
        if (!whole) {
            error = path + ": \"" + key + "\" must be a 32-bit integer or a string, not " + value.dump();
            return std::nullopt;
        }
        entries.push_back({key, value.get<int>()});
    }
    return entries;
}

void PrefsFile::Store(const std::vector<PreferenceEntry>& entries, IPreferenceStore& store)
{
    for (const auto& entry : entries) {
        if (const int* number = std::get_if<int>(&entry.value))
            store.SetInt(entry.key, *number);
        else
            store.SetString(entry.key, std::get<std::string>(entry.value));
    }
}

} // namespace Rillway
