// Text cut into fields: cell codes ("2,0,1,0"), saved level texts and the profile's stored lists.
#pragma once

#include <string_view>
#include <vector>

namespace Rillway {

// The pieces between the separators, in order, empty ones kept: n separators
// give n + 1 pieces. They point into pText.
std::vector<std::string_view> SplitFields(std::string_view pText, char pSeparator);

} // namespace Rillway
