// The captions of the interface in every language the game speaks, by key:
// data/strings.json, {"en": {"hud.level": "LEVEL {level}", ...}, "tr": {...}}.
#pragma once

#include "platform/JsonFwd.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Rillway {

// The values of a caption's placeholders: {"level", "3"} fills "{level}".
using CaptionArgs = std::vector<std::pair<std::string, std::string>>;

// A caption of the table with its values, as a text shows it.
struct Caption {
    std::string key;
    CaptionArgs args;
};

class StringTable {
public:
    // The language of a player who has chosen none; every table has it.
    static constexpr const char* kFirstLanguage = "en";

    // Every language holds the same keys, no caption is empty, and a key has the
    // same placeholders in each language, so a switch of language can neither
    // lose a caption nor a value in it. Throws std::runtime_error naming
    // `source` and the place otherwise.
    static StringTable FromJson(const Json& data, const std::string& source);
    // The table of the game's data folder, loaded on first use.
    static const StringTable& Game();
    // Shows other captions from now on (a fuzz target, a test's small table);
    // none goes back to the data folder's.
    static void UseGame(std::optional<StringTable> pTable);

    bool HasLanguage(const std::string& language) const { return m_captions.count(language) != 0; }
    // The caption in that language, placeholders unfilled; null for a key or
    // language the table lacks.
    const std::string* Find(const std::string& language, const std::string& key) const;
    // The placeholders of a caption, in order: "{coins} of {total}" gives coins, total.
    static std::vector<std::string> Placeholders(const std::string& caption);
    // Each "{name}" of `caption` replaced by the value `args` gives it; a
    // placeholder with no value stays as it is.
    static std::string Fill(const std::string& caption, const CaptionArgs& args);

private:
    std::map<std::string, std::map<std::string, std::string>> m_captions;
};

} // namespace Rillway
