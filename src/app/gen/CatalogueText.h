// The catalogues' file layout: one record header a line, one cell a line, so a diff shows which cells changed.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Rillway {

// pCatalogue as ToJson writes it (LevelData or LevelDailyData), laid out as
// the shipped files are: an object whose fields are all plain values stays on
// one line, indented four past its owner; any other object opens its list on
// its own line and its elements follow two further in. Ends with a line feed.
std::string CatalogueText(const nlohmann::ordered_json& pCatalogue);

} // namespace Rillway
