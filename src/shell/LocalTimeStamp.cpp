/*
 * Converts a day to and from its stored comma-separated text. Parse reports the number of parts
 * and the validity of the numbers separately.
 */
#include "shell/LocalTimeStamp.h"

#include "platform/TextFields.h"

#include <vector>

namespace Rillway {

LocalTimeStamp LocalTimeStamp::Parse(const std::string& text)
{
    const std::vector<std::string_view> parts = SplitFields(text, ',');
    LocalTimeStamp stamp;
    stamp.threeParts = parts.size() == 3;
    if (!stamp.threeParts)
        return stamp;
    auto y = WholeNumber(parts[0]), m = WholeNumber(parts[1]), d = WholeNumber(parts[2]);
    // "2024,3,9" yields a date, while "2024,x,9" keeps threeParts true and leaves the date empty.
    if (y && m && d)
        stamp.date = LocalDate{*y, *m, *d};
    return stamp;
}

std::string LocalTimeStamp::Format(LocalDate date)
{
    return std::to_string(date.year) + "," + std::to_string(date.month) + "," + std::to_string(date.day);
}

} // namespace Rillway
