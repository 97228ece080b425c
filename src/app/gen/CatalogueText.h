// The catalogues' file layout: one record header a line, one cell a line, so a diff shows which cells changed.
#pragma once

#include "platform/JsonFwd.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Rillway {

// pCatalogue as ToJson writes it (LevelData or LevelDailyData), laid out as
// the shipped files are: an object whose fields are all plain values stays on
// one line, indented four past its owner; any other object opens its list on
// its own line and its elements follow two further in. Ends with a line feed.
std::string CatalogueText(const nlohmann::ordered_json& pCatalogue);

// The same text a piece at a time, for a catalogue too large to hold as JSON:
// objects whose plain fields come first and whose last field is a list of
// objects, opened and closed around the elements of that list.
class CatalogueTextWriter {
public:
    // Every piece of text goes to pOut, in order.
    explicit CatalogueTextWriter(std::function<void(std::string_view)> pOut);

    // An object of pFields (plain values) whose last field pList takes the
    // elements that follow; as the catalogue itself, or as an element of the
    // list open now.
    void Open(const nlohmann::ordered_json& pFields, const std::string& pList);
    // One element of the list open now, written whole.
    void Element(const nlohmann::ordered_json& pElement);
    // Closes the list open now and its object; the last Close ends the text.
    void Close();

private:
    void BeginElement(size_t pIndent);

    struct OpenList {
        // The object's own indentation, and the text that opens its list once it has an element.
        size_t m_indent = 0;
        std::string m_opening;
        bool m_empty = true;
    };
    std::function<void(std::string_view)> m_out;
    std::vector<OpenList> m_open;
};

} // namespace Rillway
