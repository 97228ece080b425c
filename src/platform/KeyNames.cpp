/*
 * Translates between keys and their names through one fixed table, scanned from the top in both
 * directions.
 */
#include "platform/KeyNames.h"

#include <utility>

namespace Rillway {

namespace {

const std::vector<std::pair<std::string, Key>>& Table()
{
    // "Escape" must stay ahead of "Back": both rows hold Key::Back, and Name returns the first
    // match.
    static const std::vector<std::pair<std::string, Key>> table = {
        {"Escape", Key::Back}, {"Back", Key::Back},   {"Left", Key::Left},   {"Right", Key::Right},
        {"Up", Key::Up},       {"Down", Key::Down},   {"Space", Key::Space}, {"Enter", Key::Enter},
        {"Tab", Key::Tab},     {"Shift+Tab", Key::ShiftTab}, {"H", Key::H},  {"X", Key::X},
        {"R", Key::R},
    };
    return table;
}

} // namespace

std::optional<Key> KeyNames::Parse(const std::string& name)
{
    // Names match exactly, case included, so "right" gives nullopt.
    for (const auto& [known, key] : Table())
        if (known == name)
            return key;
    return std::nullopt;
}

std::string KeyNames::Name(Key key)
{
    // The back key is Escape to a keyboard player.
    for (const auto& [known, k] : Table())
        if (k == key)
            return known;
    // Reached only by a key that has no row in the table.
    return "";
}

std::vector<std::string> KeyNames::All()
{
    std::vector<std::string> names;
    for (const auto& entry : Table())
        names.push_back(entry.first);
    return names;
}

} // namespace Rillway
