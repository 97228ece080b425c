// The advert enumerations by name, as the configuration files and the driver spell them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Rillway {

// Each enumeration lists its names in value order (values run from 0 without gaps).
template <class E>
struct EnumNameTable;

template <class E>
std::string EnumName(E value)
{
    const auto& names = EnumNameTable<E>::names;
    auto index = static_cast<std::size_t>(value);
    return index < names.size() ? std::string(names[index]) : std::to_string(index);
}

template <class E>
std::optional<E> ParseEnum(std::string_view text)
{
    const auto& names = EnumNameTable<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return static_cast<E>(i);
    return std::nullopt;
}

// "A, B or C", for error messages.
template <class E>
std::string EnumNameList()
{
    const auto& names = EnumNameTable<E>::names;
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += i + 1 == names.size() ? " or " : ", ";
        out += names[i];
    }
    return out;
}

// For scene settings: the value of that name, or std::invalid_argument naming `field`.
template <class E>
E ParseEnumOrThrow(std::string_view text, const std::string& field)
{
    if (std::optional<E> value = ParseEnum<E>(text))
        return *value;
    throw std::invalid_argument(field + ": \"" + std::string(text) + "\" is not one of " + EnumNameList<E>());
}

} // namespace Rillway
