// Text that comes from outside the program (catalogues, level files): JSON
// parsed with a bound on its nesting, and short quotes of it for messages.
#pragma once

#include "platform/JsonFwd.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Rillway {

class InputText {
public:
    // Far deeper than any file of the game (a catalogue is six deep), and
    // shallow enough that whatever walks a value by recursion (printing,
    // copying, comparing) never runs out of stack.
    static constexpr int kMaxDepth = 32;
    // The longest quote of an input in a message.
    static constexpr std::size_t kExcerptLength = 40;

    // Throws std::runtime_error with one line naming pSource and the place:
    // "f.json: malformed JSON: parse error at line 1, column 5: ..." or
    // "f.json: malformed JSON: line 1, column 33: nested deeper than 32 levels".
    static Json ParseJson(std::string_view pText, const std::string& pSource);

    // pText itself when it is short; else its start and "...", never cut
    // inside a UTF-8 character. Control characters are written as \n, \t,
    // \r or \xNN, so the message that quotes it stays one line.
    static std::string Excerpt(std::string_view pText, std::size_t pLength = kExcerptLength);

    // The JSON library's error text without its tag: "[json.exception.type_error.302]
    // type must be number, but is string" says "type must be number, but is string".
    static std::string WithoutLibraryTag(const std::string& pWhat);

    // A value for a message: a number, true, false, null or a short string as
    // JSON; a list or an object by its size, never printed whole.
    static std::string Describe(const Json& pValue);
};

} // namespace Rillway
