// Reads a catalogue in the exact form the level pipeline writes, in one pass
// and without building its JSON tree: the daily catalogue runs to megabytes,
// and the game reads it at every start.
#pragma once

#include "board/LevelCatalogue.h"

#include <optional>
#include <string_view>

namespace Rillway {

// Anything outside that form (a syntax fault, a field it does not know, one
// missing or repeated, a value of another type or beyond 32 bits) answers
// nothing, and the caller reads the text with the checked reader instead,
// which takes what it can and names what is wrong. The rules on sizes and
// templates are the caller's too.
class CatalogueStreamReader {
public:
    static std::optional<LevelData> ReadLevelData(std::string_view pText);
    static std::optional<LevelDailyData> ReadLevelDailyData(std::string_view pText);
};

} // namespace Rillway
