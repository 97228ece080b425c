// The language a scene shows its captions in, and its texts put in it.
#pragma once

#include "platform/StringTable.h"

#include <string>
#include <vector>

namespace Rillway {

class GameObject;
class Text;

class Captions {
public:
    const std::string& Language() const { return m_language; }
    // A language the game's table lacks changes nothing. Answers whether the
    // language changed; the caller puts the scene's texts in it.
    bool SetLanguage(const std::string& pLanguage);
    // A text with a key shows its caption in the current language, its
    // placeholders filled in; the others (numbers, names) stay as they are. A
    // key the table lacks reads as itself and is noted, so a test can prove
    // the table holds every key the code asks for.
    void Apply(Text& text) const;
    // Every text of the subtree, shown or not.
    void ApplyAll(GameObject& subtree) const;

    static const std::vector<std::string>& Misses();
    static void ClearMisses();

private:
    std::string Resolve(const std::string& key, const CaptionArgs& args) const;

    std::string m_language = StringTable::kFirstLanguage;
};

} // namespace Rillway
