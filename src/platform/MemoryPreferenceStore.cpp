/*
 * Keeps integers and strings in one map, a single value per key whichever its type. Reads leave
 * the map as it is, while each write or delete also bumps the revision.
 */
#include "platform/MemoryPreferenceStore.h"

namespace Rillway {

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return m_values.count(key) != 0; }

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const
{
    auto it = m_values.find(key);
    // A value of the other type counts as missing: a key holding the string "5" gives the default,
    // not 5.
    if (it == m_values.end() || !std::holds_alternative<int>(it->second))
        return defaultValue;
    return std::get<int>(it->second);
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<std::string>(it->second))
        return defaultValue;
    return std::get<std::string>(it->second);
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value)
{
    m_values[key] = value;
    m_revision.Bump();
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value)
{
    m_values[key] = value;
    m_revision.Bump();
}

void MemoryPreferenceStore::DeleteKey(const std::string& key)
{
    m_values.erase(key);
    // Bumped even when the key was absent and nothing was erased.
    m_revision.Bump();
}

std::vector<PreferenceEntry> MemoryPreferenceStore::All() const
{
    std::vector<PreferenceEntry> out;
    // The map is ordered, so entries come out sorted by key.
    for (const auto& [key, value] : m_values)
        out.push_back({key, value});
    return out;
}

} // namespace Rillway
