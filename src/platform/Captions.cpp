/*
 * Turns caption keys into text of the current language and writes it into Text components, one at
 * a time or down a whole subtree. Keys that are not found go into one list shared by all Captions
 * objects, which stays until ClearMisses.
 */
#include "platform/Captions.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

#include <algorithm>

namespace Rillway {

namespace {
std::vector<std::string>& MissingCaptions()
{
    static std::vector<std::string> misses;
    return misses;
}
} // namespace

bool Captions::SetLanguage(const std::string& pLanguage)
{
    if (pLanguage == m_language || !StringTable::Game().HasLanguage(pLanguage))
        return false;
    m_language = pLanguage;
    return true;
}

std::string Captions::Resolve(const std::string& key, const CaptionArgs& args) const
{
    const std::string* caption = StringTable::Game().Find(m_language, key);
    if (!caption) {
        std::vector<std::string>& misses = MissingCaptions();
        // Each missing key is noted once, however often it is asked for.
        if (std::find(misses.begin(), misses.end(), key) == misses.end())
            misses.push_back(key);
        return key;
    }
    return StringTable::Fill(*caption, args);
}

void Captions::Apply(Text& text) const
{
    // Only the shown text is replaced; key and args stay, so the same Text can be resolved again
    // after a language change.
    if (!text.key.empty())
        text.text = Resolve(text.key, text.args);
}

void Captions::ApplyAll(GameObject& subtree) const
{
    for (const auto& component : subtree.components())
        if (auto* text = dynamic_cast<Text*>(component.get()))
            Apply(*text);
    for (const auto& child : subtree.children())
        ApplyAll(*child);
}

const std::vector<std::string>& Captions::Misses() { return MissingCaptions(); }

void Captions::ClearMisses() { MissingCaptions().clear(); }

} // namespace Rillway
