/*
 * Builds an SVG document in two growing strings: definitions (symbols and tint filters) and body
 * (uses and lines in the order they were added, which is the order they are painted in). AddImage
 * asks Symbol for the art's id, which on first use reads the file and runs it through a GMarkup
 * parser whose callbacks copy it out again as a symbol. Tint does the same for filters, sharing
 * one among equal tints and sizes. Text only joins the strings, so it can be called at any point
 * and again later.
 */
#include "app/gen/SvgPictureWriter.h"

#include "app/gen/ImagePlacement.h"
#include "platform/CairoDeleters.h"
#include "platform/DiskFileText.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

namespace Rillway {

namespace {

struct ParserFree {
    void operator()(GMarkupParseContext* c) const { g_markup_parse_context_free(c); }
};

// A ten-thousandth of a pixel is finer than any viewer draws, and keeps
// the turns of a quarter from writing their cosines as 4.371139e-08.
void AppendNumber(std::string& pOut, double pValue)
{
    char digits[64];
    // to_chars ignores the locale, so the decimal mark is a point on every machine, as SVG needs.
    const std::to_chars_result written =
        std::to_chars(std::begin(digits), std::end(digits), pValue, std::chars_format::fixed, 4);
    std::string_view text(digits, written.ptr);
    if (text.find('.') != std::string_view::npos) {
        // Drops the trailing zeros, then a bare point: "1.5000" becomes "1.5", and "2.0000"
        // becomes "2." and then "2". Only text with a point gets here, so the zeros of a whole
        // number such as 100 are not eaten.
        text.remove_suffix(text.size() - 1 - text.find_last_not_of('0'));
        if (text.back() == '.')
            text.remove_suffix(1);
    }
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0", which is
    // written as plain 0.
    pOut += text == "-0" ? "0" : text;
}

// Clamping keeps each channel to two digits, so the text is seven characters and its end mark,
// just what the buffer holds. A channel of 0.5 gives 127.5, rounded to 128, or 80. Alpha is left
// out.
std::string Hex(const Color& pColour)
{
    char text[8];
    const auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(pColour.r), byte(pColour.g), byte(pColour.b));
    return text;
}

// GMarkup hands over text and attribute values with their entities already decoded, so they must
// be escaped again on the way out, or an "&amp;" in the art would come out as a bare "&". Bytes of
// multi-byte UTF-8 characters pass through unchanged.
void AppendEscaped(std::string& pOut, std::string_view pText)
{
    for (const char c : pText) {
        switch (c) {
        case '&': pOut += "&amp;"; break;
        case '<': pOut += "&lt;"; break;
        case '>': pOut += "&gt;"; break;
        case '"': pOut += "&quot;"; break;
        default: pOut += c;
        }
    }
}

// One art file on its way into the picture as a symbol. Its own ids get the
// symbol's id for a prefix, and so do the references to them, so that two
// files' "glow" never meet: one picture holds them all in one document.
struct Inlining {
    std::string id;
    std::string text;
    // How many elements are open: 0 before the root starts and again after it ends, which is how
    // the callbacks tell what lies outside the document.
    int depth = 0;
    // The last start tag written still waits for its '>' or '/>'.
    bool tagOpen = false;

    // With the id "art3", "glow" becomes "art3-glow". An empty pId gives just the "art3-" that
    // Pointing puts in after a '#'.
    std::string Prefixed(std::string_view pId) const
    {
        std::string prefixed = id;
        prefixed += '-';
        prefixed += pId;
        return prefixed;
    }

    // pValue with the ids it points at prefixed: a whole "#id" for href, and
    // url(#id), bare or quoted, anywhere in any other (fill, filter, style).
    std::string Pointing(std::string_view pName, std::string_view pValue) const
    {
        std::string rewritten;
        if ((pName == "href" || pName == "xlink:href") && pValue.starts_with('#')) {
            rewritten += '#';
            rewritten += Prefixed(pValue.substr(1));
            return rewritten;
        }
        // Everything in pValue before this index is already in the result. For art0,
        // "fill:url('#a');filter:url(#b)" is copied up to its first '#', gets "art0-", is copied
        // on from "a" up to the second '#', gets "art0-" again, and ends with the rest.
        std::size_t copied = 0;
        for (std::size_t at = pValue.find("url("); at != std::string_view::npos; at = pValue.find("url(", at + 4)) {
            const std::size_t hash = pValue.find_first_not_of(" \t\n\r'\"", at + 4);
            // A url() that points at something other than an id in the same document stays as it
            // is; the search goes on after it.
            if (hash == std::string_view::npos || pValue[hash] != '#')
                continue;
            rewritten += pValue.substr(copied, hash + 1 - copied);
            rewritten += Prefixed("");
            copied = hash + 1;
        }
        rewritten += pValue.substr(copied);
        return rewritten;
    }

    // Must come before anything is written inside an element. The '>' is held back until then so
    // that OnEnd can close an element without content as "/>".
    void CloseTag()
    {
        if (tagOpen)
            text += '>';
        tagOpen = false;
    }

    void Attribute(std::string_view pName, std::string_view pValue)
    {
        text += ' ';
        text += pName;
        text += "=\"";
        AppendEscaped(text, pValue);
        text += '"';
    }
};

void OnStart(GMarkupParseContext*, const char* pName, const char** pNames, const char** pValues, void* pInlining,
             GError** pError)
{
    auto& art = *static_cast<Inlining*>(pInlining);
    const std::string_view name = pName;
    // Setting the error makes GMarkup stop, and Inline then throws away what was built so far.
    if (name == "style") {
        // Its selectors would need the ids' prefix too.
        g_set_error(pError, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "a style sheet cannot be inlined");
        return;
    }
    art.CloseTag();
    // The depth before this element is tested and the new one kept: 0 means this is the root,
    // which becomes the symbol, and anything deeper is copied under its own name.
    if (art.depth++ == 0) {
        if (name != "svg") {
            g_set_error(pError, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "<%s> is no SVG document", pName);
            return;
        }
        // Its viewBox and preserveAspectRatio fit it to each use's size, as a
        // document is fitted to its viewport; its own size and place give way to the use's.
        bool framed = false;
        art.text += "<symbol";
        art.Attribute("id", art.id);
        // The root's other attributes move to the symbol, its xmlns declarations among them, so
        // that prefixes used inside the art stay bound.
        for (std::size_t i = 0; pNames[i]; ++i) {
            const std::string_view attribute = pNames[i];
            framed = framed || attribute == "viewBox";
            if (attribute != "width" && attribute != "height" && attribute != "x" && attribute != "y" &&
                attribute != "id")
                art.Attribute(attribute, art.Pointing(attribute, pValues[i]));
        }
        if (!framed)
            g_set_error(pError, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT,
                        "the document has no viewBox to fit it to its size by");
    } else {
        art.text += '<';
        art.text += name;
        for (std::size_t i = 0; pNames[i]; ++i)
            art.Attribute(pNames[i], std::string_view(pNames[i]) == "id" ? art.Prefixed(pValues[i])
                                                                          : art.Pointing(pNames[i], pValues[i]));
    }
    art.tagOpen = true;
}

void OnEnd(GMarkupParseContext*, const char* pName, void* pInlining, GError**)
{
    auto& art = *static_cast<Inlining*>(pInlining);
    // Lowered before the name is chosen, so that the root's end tag sees 0 and is written as
    // "symbol" to match its start tag.
    --art.depth;
    // Still open means nothing was written since the start tag. GMarkup reports an element written
    // as "<a/>" as a start and an end, so both spellings of an empty element come out short.
    if (art.tagOpen) {
        art.text += "/>";
        art.tagOpen = false;
        return;
    }
    art.text += "</";
    art.text += art.depth == 0 ? "symbol" : pName;
    art.text += '>';
}

void OnText(GMarkupParseContext*, const char* pText, gsize pLength, void* pInlining, GError**)
{
    auto& art = *static_cast<Inlining*>(pInlining);
    // Line breaks before and after the root are reported as text too, and have no place in the
    // symbol.
    if (art.depth == 0)
        return;
    art.CloseTag();
    AppendEscaped(art.text, std::string_view(pText, pLength));
}

// Comments and CDATA within the document stay; the XML declaration and
// the doctype before it belong to a document of their own.
void OnPassthrough(GMarkupParseContext*, const char* pText, gsize pLength, void* pInlining, GError**)
{
    auto& art = *static_cast<Inlining*>(pInlining);
    if (art.depth == 0)
        return;
    art.CloseTag();
    art.text.append(pText, pLength);
}

// The art file pArt as the symbol pId; nothing, with pError set, when it is no SVG document.
std::optional<std::string> Inline(const std::string& pArt, const std::string& pId, std::string& pError)
{
    // The last callback is for errors; none is needed, as they come back through the GError.
    static const GMarkupParser parser{OnStart, OnEnd, OnText, OnPassthrough, nullptr};
    Inlining art;
    art.id = pId;
    std::unique_ptr<GMarkupParseContext, ParserFree> context(
        g_markup_parse_context_new(&parser, G_MARKUP_PREFIX_ERROR_POSITION, &art, nullptr));
    GError* raw = nullptr;
    // The end is checked only when the text itself parsed; it catches a document that is empty or
    // breaks off with elements still open. Either call sets raw when it fails, so failure is not
    // null when its message is read below.
    const bool parsed =
        g_markup_parse_context_parse(context.get(), pArt.data(), static_cast<gssize>(pArt.size()), &raw) &&
        g_markup_parse_context_end_parse(context.get(), &raw);
    std::unique_ptr<GError, GErrorFree> failure(raw);
    if (!parsed) {
        pError = failure->message;
        return std::nullopt;
    }
    return std::move(art.text);
}

} // namespace

SvgPictureWriter::SvgPictureWriter(const PixelRect& pFrame) : m_frame(pFrame) {}

// Art that fails is not remembered: m_defs and m_symbols change only after it has been inlined
// whole, so a later call tries the file again.
std::optional<std::string> SvgPictureWriter::Symbol(const std::string& pArtPath, std::string& pError)
{
    auto found = m_symbols.find(pArtPath);
    if (found != m_symbols.end())
        return found->second;
    // Set before the outcome is known, so after a first use that succeeds pError still holds the
    // path. Callers must go by the returned value, not by the text.
    pError = pArtPath;
    DiskFileText files;
    const std::optional<std::string> art = files.ReadAllText(pArtPath);
    if (!art) {
        pError += ": cannot be read: ";
        pError += files.LastError();
        return std::nullopt;
    }
    std::string id = "art";
    // Numbered by the symbols held so far: art0, art1 and on. Entries are never removed, so an id
    // is not given twice.
    id += std::to_string(m_symbols.size());
    std::string why;
    const std::optional<std::string> symbol = Inline(*art, id, why);
    if (!symbol) {
        pError += ": ";
        pError += why;
        return std::nullopt;
    }
    m_defs += *symbol;
    m_defs += '\n';
    return m_symbols.emplace(pArtPath, std::move(id)).first->second;
}

std::string SvgPictureWriter::Tint(const Color& pTint, const Vec2& pSize)
{
    // The size belongs to the key because the filter's region is written with it: the same tint on
    // a picture of another size needs a filter of its own.
    const auto key = std::tuple{pTint.r, pTint.g, pTint.b, pSize.x, pSize.y};
    auto found = m_tints.find(key);
    if (found != m_tints.end())
        return found->second;
    std::string id = "tint";
    id += std::to_string(m_tints.size());
    // Over the whole of the picture's place, which its art may fill beyond
    // its shapes' bounds (a glow, a flood), and multiplied as its colours
    // are, not in linear light.
    m_defs += "<filter id=\"";
    m_defs += id;
    m_defs += "\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"";
    AppendNumber(m_defs, pSize.x);
    m_defs += "\" height=\"";
    AppendNumber(m_defs, pSize.y);
    m_defs += "\" color-interpolation-filters=\"sRGB\"><feColorMatrix type=\"matrix\" values=\"";
    const float tint[3] = {pTint.r, pTint.g, pTint.b};
    // The matrix goes row by row, four rows of five, with the factors on the diagonal and alpha
    // kept at 1. A tint of 0.5, 1, 0.25 gives "0.5 0 0 0 0 0 1 0 0 0 0 0 0.25 0 0 0 0 0 1 0". The
    // fifth column adds a constant, and is 0 throughout.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column) {
            if (row || column)
                m_defs += ' ';
            AppendNumber(m_defs, row != column ? 0.0 : row < 3 ? std::clamp(tint[row], 0.0f, 1.0f) : 1.0);
        }
    m_defs += "\"/></filter>\n";
    return m_tints.emplace(key, std::move(id)).first->second;
}

std::optional<std::string> SvgPictureWriter::AddImage(const DrawItem& pItem, const std::string& pArtPath)
{
    const Vec2 size = pItem.PixelSize();
    if (size.x <= 0 || size.y <= 0)
        return std::nullopt;
    std::string error;
    // Resolved before the body is touched, so art that fails leaves no half-written element. The
    // senses differ: Symbol answers nothing on failure, AddImage nothing on success.
    const std::optional<std::string> symbol = Symbol(pArtPath, error);
    if (!symbol)
        return error;
    const ImagePlacement p = ImagePlacement::Of(pItem);
    m_body += "<use xlink:href=\"#";
    m_body += *symbol;
    m_body += "\" width=\"";
    AppendNumber(m_body, size.x);
    m_body += "\" height=\"";
    AppendNumber(m_body, size.y);
    m_body += "\" transform=\"matrix(";
    // SVG takes the matrix column by column: x goes to xx*x + xy*y + x0, and y to yx*x + yy*y +
    // y0.
    const double matrix[6] = {p.xx, p.yx, p.xy, p.yy, p.x0, p.y0};
    for (std::size_t i = 0; i < 6; ++i) {
        if (i)
            m_body += ' ';
        AppendNumber(m_body, matrix[i]);
    }
    m_body += ")\"";
    const Color& c = pItem.color;
    if (c.a < 1) {
        m_body += " opacity=\"";
        AppendNumber(m_body, std::max(c.a, 0.0f));
        m_body += '"';
    }
    // White needs no filter. A channel above 1 does not ask for one either, and Tint clamps it to
    // 1 when another channel does.
    if (c.r < 1 || c.g < 1 || c.b < 1) {
        m_body += " filter=\"url(#";
        m_body += Tint(c, size);
        m_body += ")\"";
    }
    m_body += "/>\n";
    return std::nullopt;
}

void SvgPictureWriter::AddLine(const std::vector<Vec2>& pPoints, float pWidth, const Color& pColour)
{
    if (pPoints.size() < 2)
        return;
    m_body += "<polyline points=\"";
    for (std::size_t i = 0; i < pPoints.size(); ++i) {
        if (i)
            m_body += ' ';
        AppendNumber(m_body, pPoints[i].x);
        m_body += ',';
        AppendNumber(m_body, pPoints[i].y);
    }
    // Without fill="none" a viewer would fill the area the points enclose with black.
    m_body += "\" fill=\"none\" stroke=\"";
    m_body += Hex(pColour);
    m_body += "\" stroke-width=\"";
    AppendNumber(m_body, pWidth);
    m_body += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

std::string SvgPictureWriter::Text() const
{
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    text += " width=\"";
    text += std::to_string(m_frame.width);
    text += "px\" height=\"";
    text += std::to_string(m_frame.height);
    text += "px\" viewBox=\"";
    // The frame's corner goes into the viewBox, so images and lines keep their own coordinates: a
    // frame at 10, 20 of 300 by 200 gives "10 20 300 200", and a point at 10, 20 lands in the top
    // left corner.
    for (const int value : {m_frame.x, m_frame.y, m_frame.width}) {
        text += std::to_string(value);
        text += ' ';
    }
    text += std::to_string(m_frame.height);
    text += "\">\n";
    if (!m_defs.empty()) {
        text += "<defs>\n";
        text += m_defs;
        text += "</defs>\n";
    }
    text += m_body;
    text += "</svg>\n";
    return text;
}

} // namespace Rillway
