#include "platform/InputText.h"

#include "platform/Json.h"

#include <stdexcept>

namespace Rillway {

namespace {

// nlohmann's parser itself does not recurse, but the values it builds are
// walked by recursion, so a deep one is refused before it is built. Brackets
// inside strings do not count; whatever else is wrong is left to the parser.
std::string DepthProblem(std::string_view pText)
{
    int depth = 0;
    int line = 1;
    std::size_t lineStart = 0;
    bool inString = false;
    for (std::size_t i = 0; i < pText.size(); ++i) {
        const char c = pText[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > InputText::kMaxDepth)
                return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1) +
                       ": nested deeper than " + std::to_string(InputText::kMaxDepth) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {};
}

} // namespace

Json InputText::ParseJson(std::string_view pText, const std::string& pSource)
{
    if (const std::string problem = DepthProblem(pText); !problem.empty())
        throw std::runtime_error(pSource + ": malformed JSON: " + problem);
    try {
        return Json::parse(pText);
    } catch (const Json::exception& e) {
        // A syntax error, or a number beyond any double (which nlohmann
        // refuses with an error of another kind). Its text carries the line
        // and column, or the number, after its own tag; keep only that, and
        // not all of a long token it quotes.
        throw std::runtime_error(pSource + ": malformed JSON: " + Excerpt(WithoutLibraryTag(e.what()), 4 * kExcerptLength));
    }
}

namespace {

std::string Cut(std::string_view pText, std::size_t pLength)
{
    if (pText.size() <= pLength)
        return std::string(pText);
    std::size_t end = pLength - 3;
    // Back to the first byte of a character, so that the quote stays UTF-8.
    while (end > 0 && (static_cast<unsigned char>(pText[end]) & 0xC0) == 0x80)
        --end;
    return std::string(pText.substr(0, end)) + "...";
}

// A line feed or other control character of the input written out, so that
// the message it is quoted in stays one line.
std::string WithControlsWritten(const std::string& pText)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string written;
    for (const char c : pText) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            written += "\\n";
        else if (c == '\r')
            written += "\\r";
        else if (c == '\t')
            written += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            written += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
        else
            written += c;
    }
    return written;
}

} // namespace

std::string InputText::Excerpt(std::string_view pText, std::size_t pLength)
{
    return WithControlsWritten(Cut(pText, pLength));
}

std::string InputText::WithoutLibraryTag(const std::string& pWhat)
{
    const size_t tagEnd = pWhat.find("] ");
    return pWhat.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos ? pWhat.substr(tagEnd + 2) : pWhat;
}

std::string InputText::Describe(const Json& pValue)
{
    if (pValue.is_array())
        return pValue.empty() ? "[]" : "a list of " + std::to_string(pValue.size());
    if (pValue.is_object())
        return pValue.empty() ? "{}" : "an object of " + std::to_string(pValue.size()) + " fields";
    if (pValue.is_string())
        return Json(Cut(pValue.get_ref<const std::string&>(), kExcerptLength)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return pValue.dump();
}

} // namespace Rillway
