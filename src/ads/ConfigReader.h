// Reads the fields of the advert files, naming the file and the field of any fault.
#pragma once

#include "ads/EnumNames.h"
#include "platform/Json.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Rillway {

// "FILE: FIELD: what is wrong", one line.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigReader {
public:
    explicit ConfigReader(std::string file) : m_file(std::move(file)) {}

    // The parsed file; throws ConfigError when it cannot be read or is not JSON.
    static Json ReadFile(const std::string& path);

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    // "a.b" for key b of field a.
    static std::string Join(const std::string& field, const std::string& key);

    void RequireObject(const Json& value, const std::string& field) const;
    // A key the file format does not know is refused, so a misspelt one cannot
    // silently fall back to its default.
    void RejectUnknown(const Json& object, const std::string& field, std::initializer_list<std::string_view> known) const;

    // A finite number within [min, max]; `fallback` when the key is absent, else required.
    double Number(const Json& object, const std::string& field, const std::string& key, double min, double max,
                  std::optional<double> fallback = std::nullopt) const;
    // A whole number within [min, max], checked before it is converted.
    int Integer(const Json& object, const std::string& field, const std::string& key, int min, int max,
                std::optional<int> fallback = std::nullopt) const;
    bool Bool(const Json& object, const std::string& field, const std::string& key,
              std::optional<bool> fallback = std::nullopt) const;
    std::string Text(const Json& object, const std::string& field, const std::string& key,
                     std::optional<std::string> fallback = std::nullopt) const;

    template <class E>
    E Enum(const Json& object, const std::string& field, const std::string& key) const
    {
        std::string name = Join(field, key);
        const Json& value = Required(object, name, key);
        std::optional<E> parsed = value.is_string() ? ParseEnum<E>(value.get<std::string>()) : std::nullopt;
        if (!parsed)
            Fail(name, value.dump() + " is not one of " + EnumNameList<E>());
        return *parsed;
    }

private:
    const Json& Required(const Json& object, const std::string& name, const std::string& key) const;

    std::string m_file;
};

} // namespace Rillway
