/*
 * Turns short JSON number lists into vectors and colours. Each reader first has the list's length
 * and element types checked, where a mismatch throws std::invalid_argument quoting the value, and
 * only then indexes it.
 */
#include "platform/JsonFields.h"

#include "platform/Json.h"

#include <stdexcept>

namespace Rillway {

namespace {
void RequireNumbers(const Json& value, std::size_t min, std::size_t max)
{
    if (!value.is_array() || value.size() < min || value.size() > max)
        throw std::invalid_argument("expected a list of " + std::to_string(min) + " to " + std::to_string(max) +
                                    " numbers, found " + value.dump());
    for (const auto& v : value)
        if (!v.is_number())
            throw std::invalid_argument("expected numbers, found " + value.dump());
}
} // namespace

Vec2 ReadVec2(const Json& value)
{
    RequireNumbers(value, 2, 2);
    return {value[0].get<float>(), value[1].get<float>()};
}

Vec3 ReadVec3(const Json& value)
{
    RequireNumbers(value, 2, 3);
    // A list of two leaves z at 0, so [3, 4] reads as (3, 4, 0).
    return {value[0].get<float>(), value[1].get<float>(), value.size() > 2 ? value[2].get<float>() : 0.f};
}

Color ReadColor(const Json& value)
{
    RequireNumbers(value, 3, 4);
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() > 3 ? value[3].get<float>() : 1.f};
}

} // namespace Rillway
