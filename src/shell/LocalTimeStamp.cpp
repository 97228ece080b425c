#include "shell/LocalTimeStamp.h"

#include <charconv>
#include <vector>

namespace Rillway {

namespace {
std::optional<int> WholeNumber(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}
} // namespace

LocalTimeStamp LocalTimeStamp::Parse(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    LocalTimeStamp stamp;
    stamp.threeParts = parts.size() == 3;
    if (!stamp.threeParts)
        return stamp;
    auto y = WholeNumber(parts[0]), m = WholeNumber(parts[1]), d = WholeNumber(parts[2]);
    if (y && m && d)
        stamp.date = LocalDate{*y, *m, *d};
    return stamp;
}

std::string LocalTimeStamp::Format(LocalDate date)
{
    return std::to_string(date.year) + "," + std::to_string(date.month) + "," + std::to_string(date.day);
}

} // namespace Rillway
