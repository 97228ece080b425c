/*
 * Turns a JSON object of languages into a table of captions, then looks captions up and fills in
 * their values. FromJson first checks each caption by itself, then holds every language against
 * the first one, and throws at the first fault, so no half-checked table is ever returned. Game
 * and UseGame share one optional table: Game loads it when it is empty, UseGame replaces or
 * empties it.
 */
#include "platform/StringTable.h"

#include "platform/InputText.h"
#include "platform/Json.h"
#include "platform/Resources.h"

#include <optional>
#include <set>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace Rillway {

namespace {

// ASCII letters only: a digit, space or underscore ends a name, so "{level2}" is a fault.
bool IsNameLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The placeholders of `caption` in order, or the fault in its braces.
std::vector<std::string> ReadPlaceholders(const std::string& caption, std::string* problem)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '}') {
            if (problem)
                *problem = "a \"}\" that closes no placeholder";
            return {};
        }
        if (caption[i] != '{')
            continue;
        // For "{level}" at i = 0, end stops at 6, the closing brace, and the name is the 5
        // characters from 1.
        std::size_t end = i + 1;
        while (end < caption.size() && IsNameLetter(caption[end]))
            ++end;
        // Catches "{}", "{level" cut off by the end of the caption, and "{a b}". The size test
        // must come before caption[end] is read.
        if (end == i + 1 || end == caption.size() || caption[end] != '}') {
            if (problem)
                *problem = "a \"{\" that opens no placeholder (a placeholder is a name of letters in braces, "
                           "\"{level}\")";
            return {};
        }
        names.push_back(caption.substr(i + 1, end - i - 1));
        // Moves to the closing brace, which the loop then steps past; otherwise it would be
        // reported as a stray one.
        i = end;
    }
    return names;
}

std::optional<StringTable>& GameTable()
{
    static std::optional<StringTable> table;
    return table;
}

} // namespace

StringTable StringTable::FromJson(const Json& data, const std::string& source)
{
    // Messages are put together by appends: the optimiser's checks misread long sums.
    auto fail = [&source](std::initializer_list<std::string_view> parts) {
        // Always throws, so the code after a failed check never runs and later lines may rely on
        // what was checked.
        std::string message = source;
        message += ": ";
        for (std::string_view part : parts)
            message += part;
        throw std::runtime_error(message);
    };
    auto quoted = [](const std::string& text) {
        std::string q = "\"";
        q += InputText::Excerpt(text);
        q += '"';
        return q;
    };
    if (!data.is_object() || data.empty())
        fail({"expected an object of languages, each an object of captions by key, found ", InputText::Describe(data)});
    StringTable table;
    for (const auto& [language, captions] : data.items()) {
        const std::string lang = quoted(language);
        if (language.empty())
            fail({"a language with no name"});
        if (!captions.is_object())
            fail({"language ", lang, ": expected an object of captions by key, found ", InputText::Describe(captions)});
        // Makes the entry even when the language has no captions, so the comparison below still
        // sees it.
        auto& entries = table.m_captions[language];
        for (const auto& [key, caption] : captions.items()) {
            const std::string name = quoted(key);
            if (key.empty())
                fail({"language ", lang, ": a caption with no key"});
            if (!caption.is_string())
                fail({"language ", lang, ", key ", name, ": expected the caption as a string, found ",
                      InputText::Describe(caption)});
            const std::string& text = caption.get_ref<const std::string&>();
            if (text.empty())
                fail({"language ", lang, ", key ", name, ": the caption is empty"});
            std::string problem;
            // Only the fault matters here; the names are read again when the languages are
            // compared.
            ReadPlaceholders(text, &problem);
            if (!problem.empty())
                fail({"language ", lang, ", key ", name, ": ", problem});
            entries[key] = text;
        }
    }
    // Looked up after the loop because the first language may stand anywhere in the data.
    const auto first = table.m_captions.find(kFirstLanguage);
    if (first == table.m_captions.end())
        fail({"no language \"", kFirstLanguage, "\", the one of a player who has chosen none"});
    const std::string firstName = quoted(first->first);
    for (const auto& [language, entries] : table.m_captions) {
        const std::string lang = quoted(language);
        // Finds keys this language lacks; the loop after it finds keys it has beyond the first
        // language's. Both are needed for equal key sets.
        for (const auto& [key, text] : first->second)
            if (!entries.count(key))
                fail({"language ", lang, " has no caption for ", quoted(key), ", which ", firstName, " has"});
        for (const auto& [key, text] : entries) {
            auto other = first->second.find(key);
            if (other == first->second.end())
                fail({"language ", firstName, " has no caption for ", quoted(key), ", which ", lang, " has"});
            // Compared as sets, so a translation may reorder or repeat them: "{coins} of {total}"
            // matches "{total}: {coins}".
            const auto mine = Placeholders(text), theirs = Placeholders(other->second);
            if (std::set<std::string>(mine.begin(), mine.end()) != std::set<std::string>(theirs.begin(), theirs.end()))
                fail({"language ", lang, ", key ", quoted(key), ": the placeholders differ from those of ", firstName});
        }
    }
    return table;
}

const StringTable& StringTable::Game()
{
    std::optional<StringTable>& table = GameTable();
    // If loading throws, the table stays empty and the next call tries again.
    if (!table)
        table = FromJson(Resources::LoadJson("strings"), Resources::PathOf("strings"));
    return *table;
}

// Destroys or overwrites the captions held so far, so a pointer got from Find on the game's table
// must not be kept across this call.
void StringTable::UseGame(std::optional<StringTable> pTable) { GameTable() = std::move(pTable); }

// The pointer leads into the table itself. A missing caption is not sought in the first language
// instead.
const std::string* StringTable::Find(const std::string& language, const std::string& key) const
{
    auto entries = m_captions.find(language);
    if (entries == m_captions.end())
        return nullptr;
    auto caption = entries->second.find(key);
    return caption == entries->second.end() ? nullptr : &caption->second;
}

// With no place for a fault, a caption with bad braces simply gives an empty list.
std::vector<std::string> StringTable::Placeholders(const std::string& caption) { return ReadPlaceholders(caption, nullptr); }

std::string StringTable::Fill(const std::string& caption, const CaptionArgs& args)
{
    std::string filled;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // No closing brace, or no "{" here, means the character is copied as it is.
        std::size_t close = caption[i] == '{' ? caption.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            filled += caption[i];
            continue;
        }
        const std::string name = caption.substr(i + 1, close - i - 1);
        const std::pair<std::string, std::string>* value = nullptr;
        // When a name is given twice in args, the first value wins.
        for (const auto& arg : args)
            if (!value && arg.first == name)
                value = &arg;
        if (value)
            filled += value->second;
        else
            filled.append(caption, i, close - i + 1);
        // The scan goes on in the caption, not in the filled text, so a value that itself holds
        // "{level}" is not filled again.
        i = close;
    }
    return filled;
}

} // namespace Rillway
