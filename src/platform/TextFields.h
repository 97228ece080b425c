// Text cut into fields: cell codes ("2,0,1,0"), saved level texts and the profile's stored lists.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace Rillway {

// The pieces between the separators, in order, empty ones kept: n separators
// give n + 1 pieces. They point into pText.
std::vector<std::string_view> SplitFields(std::string_view pText, char pSeparator);

// The whole text as a decimal number of type T, or none: empty, anything but
// digits after a minus sign (for a signed T), or beyond T's range.
template <class T = int32_t>
std::optional<T> WholeNumber(std::string_view pText)
{
    T value{};
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
    if (pText.empty() || error != std::errc() || end != pText.data() + pText.size())
        return std::nullopt;
    return value;
}

} // namespace Rillway
