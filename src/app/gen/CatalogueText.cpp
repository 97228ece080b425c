// Writing a catalogue in the layout of the shipped files.
#include "app/gen/CatalogueText.h"

#include "platform/Json.h"

#include <algorithm>

namespace Rillway {

namespace {

using OrderedJson = nlohmann::ordered_json;

// An empty object counts as flat, while any list or object among the fields, even an empty one,
// makes it not flat: {"a": 1} is flat, {"a": []} is not.
bool IsFlat(const OrderedJson& pValue)
{
    return pValue.is_object() &&
           std::none_of(pValue.begin(), pValue.end(), [](const OrderedJson& pField) { return pField.is_structured(); });
}

// An element of a list owned by an object at pOwner.
size_t IndentOf(const OrderedJson& pElement, size_t pOwner) { return pOwner + (IsFlat(pElement) ? 4 : 2); }

// An object's plain fields, each followed by ", ".
std::string PlainFields(const OrderedJson& pFields)
{
    // The last ", " is kept on purpose, because the caller appends the list's name straight after
    // it. Without fields the text is empty.
    std::string text;
    for (auto field = pFields.begin(); field != pFields.end(); ++field)
        text += OrderedJson(field.key()).dump() + ": " + field.value().dump() + ", ";
    return text;
}

// Appends pValue at the current end of pText; the caller has already written the indentation, and
// pIndent only places the elements and closing brackets below it.
void Write(const OrderedJson& pValue, size_t pIndent, std::string& pText)
{
    if (!pValue.is_object()) {
        pText += pValue.dump();
        return;
    }
    pText += "{";
    bool first = true;
    for (auto field = pValue.begin(); field != pValue.end(); ++field) {
        if (!first)
            pText += ", ";
        first = false;
        pText += OrderedJson(field.key()).dump() + ": ";
        const OrderedJson& value = field.value();
        // An empty list, or one with any item that is not an object, stays on its owner's line as
        // compact JSON.
        const bool listOfObjects = value.is_array() && !value.empty() &&
                                   std::all_of(value.begin(), value.end(), [](const OrderedJson& pItem) { return pItem.is_object(); });
        if (!listOfObjects) {
            pText += value.dump();
            continue;
        }
        pText += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            // From a catalogue at 0, an element with its own list goes to 2, that element's flat
            // cells to 2 + 4 = 6, and the bracket closing them back to 2.
            const size_t indent = IndentOf(value[i], pIndent);
            pText += std::string(indent, ' ');
            Write(value[i], indent, pText);
            pText += i + 1 < value.size() ? ",\n" : "\n";
        }
        pText += std::string(pIndent, ' ') + "]";
    }
    pText += "}";
}

} // namespace

std::string CatalogueText(const nlohmann::ordered_json& pCatalogue)
{
    std::string text;
    Write(pCatalogue, 0, text);
    return text + "\n";
}

CatalogueTextWriter::CatalogueTextWriter(std::function<void(std::string_view)> pOut) : m_out(std::move(pOut)) {}

void CatalogueTextWriter::BeginElement(size_t pIndent)
{
    // The owner's opening text waits until its first element arrives, since an empty list is
    // written differently. Later elements start with the comma and line feed that end the element
    // before. A list must be open, or back() has nothing to refer to.
    OpenList& owner = m_open.back();
    m_out(owner.m_empty ? owner.m_opening + "[\n" : ",\n");
    owner.m_empty = false;
    m_out(std::string(pIndent, ' '));
}

void CatalogueTextWriter::Open(const OrderedJson& pFields, const std::string& pList)
{
    // An object with a list is never flat.
    const size_t indent = m_open.empty() ? 0 : m_open.back().m_indent + 2;
    // This must come before the push below, while back() is still the owning list; it also marks
    // that list as no longer empty.
    if (!m_open.empty())
        BeginElement(indent);
    std::string head = "{";
    head += PlainFields(pFields);
    head += OrderedJson(pList).dump();
    head += ": ";
    // The new object's head is only stored here; BeginElement or Close sends it out.
    m_open.push_back({indent, std::move(head), true});
}

void CatalogueTextWriter::Element(const OrderedJson& pElement)
{
    const size_t indent = IndentOf(pElement, m_open.back().m_indent);
    BeginElement(indent);
    std::string text;
    Write(pElement, indent, text);
    m_out(text);
}

void CatalogueTextWriter::Close()
{
    // A copy, because pop_back destroys the entry that the closing text still needs.
    const OpenList list = m_open.back();
    m_open.pop_back();
    // A list without elements is written as CatalogueText writes any plain value.
    std::string closing = list.m_empty ? list.m_opening + "[]}" : std::string("\n");
    // The line feed ends the last element's line, then the bracket lines up with its object: at
    // indent 2 the text is "\n", two spaces and "]}".
    if (!list.m_empty) {
        closing.append(list.m_indent, ' ');
        closing += "]}";
    }
    m_out(closing);
    // Closing the outermost object adds the same final line feed as CatalogueText.
    if (m_open.empty())
        m_out("\n");
}

} // namespace Rillway
