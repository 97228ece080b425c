/*
 * Turns fields of a parsed JSON object into checked C++ values and reports the first fault by
 * throwing ConfigError. The typed readers share one path: Join builds the dotted name for
 * messages, a fallback answers for an absent key, Required finds the value, and the type check
 * comes before the conversion. Integer goes through Number for its range check.
 */
#include "ads/ConfigReader.h"

#include "platform/Resources.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Rillway {

namespace {
// The stream drops trailing zeros, so 0.5 reads "0.5" in a message where std::to_string would give
// "0.500000".
std::string Figure(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

Json ConfigReader::ReadFile(const std::string& path)
{
    try {
        return Resources::LoadJsonFile(path);
    } catch (const std::runtime_error& e) {
        // Rethrown as ConfigError, so callers have one type to catch for unreadable files and bad
        // fields alike.
        throw ConfigError(e.what());
    }
}

void ConfigReader::Fail(const std::string& field, const std::string& what) const
{
    throw ConfigError(m_file + ": " + (field.empty() ? std::string("(top)") : field) + ": " + what);
}

std::string ConfigReader::Join(const std::string& field, const std::string& key)
{
    return field.empty() ? key : field + "." + key;
}

void ConfigReader::RequireObject(const Json& value, const std::string& field) const
{
    if (!value.is_object())
        Fail(field, "expected an object, found " + value.dump());
}

void ConfigReader::RejectUnknown(const Json& object, const std::string& field,
                                 std::initializer_list<std::string_view> known) const
{
    for (const auto& [key, value] : object.items()) {
        (void)value;
        if (std::find(known.begin(), known.end(), key) == known.end())
            Fail(Join(field, key), "is not a field of this file");
    }
}

// name is the full dotted path for the message, key the one looked up. The result refers into
// object and is valid only while that lives.
const Json& ConfigReader::Required(const Json& object, const std::string& name, const std::string& key) const
{
    auto it = object.find(key);
    if (it == object.end())
        Fail(name, "is missing");
    return *it;
}

double ConfigReader::Number(const Json& object, const std::string& field, const std::string& key, double min,
                            double max, std::optional<double> fallback) const
{
    std::string name = Join(field, key);
    // The fallback is returned as given, without a range check. It covers an absent key only: a
    // key present with null fails the type check below.
    if (fallback && !object.contains(key))
        return *fallback;
    const Json& value = Required(object, name, key);
    if (!value.is_number())
        Fail(name, "expected a number, found " + value.dump());
    double number = value.get<double>();
    // Must come before the range test, which NaN would pass because both of its comparisons are
    // false.
    if (!std::isfinite(number))
        Fail(name, "is not a finite number");
    if (number < min || number > max)
        Fail(name, Figure(number) + " is outside " + Figure(min) + " to " + Figure(max));
    return number;
}

int ConfigReader::Integer(const Json& object, const std::string& field, const std::string& key, int min, int max,
                          std::optional<int> fallback) const
{
    if (fallback && !object.contains(key))
        return *fallback;
    double number = Number(object, field, key, min, max);
    // 2.0 is accepted as 2 and 2.5 is refused. The int bounds already applied keep the cast below
    // from overflowing.
    if (std::floor(number) != number)
        Fail(Join(field, key), Figure(number) + " is not a whole number");
    return static_cast<int>(number);
}

bool ConfigReader::Bool(const Json& object, const std::string& field, const std::string& key,
                        std::optional<bool> fallback) const
{
    std::string name = Join(field, key);
    if (fallback && !object.contains(key))
        return *fallback;
    const Json& value = Required(object, name, key);
    if (!value.is_boolean())
        Fail(name, "expected true or false, found " + value.dump());
    return value.get<bool>();
}

std::string ConfigReader::Text(const Json& object, const std::string& field, const std::string& key,
                               std::optional<std::string> fallback) const
{
    std::string name = Join(field, key);
    if (fallback && !object.contains(key))
        return *fallback;
    const Json& value = Required(object, name, key);
    if (!value.is_string())
        Fail(name, "expected a text, found " + value.dump());
    return value.get<std::string>();
}

} // namespace Rillway
