// Writing a catalogue in the layout of the shipped files.
#include "app/gen/CatalogueText.h"

#include <algorithm>

namespace Rillway {

namespace {

using OrderedJson = nlohmann::ordered_json;

bool IsFlat(const OrderedJson& pValue)
{
    return pValue.is_object() &&
           std::none_of(pValue.begin(), pValue.end(), [](const OrderedJson& pField) { return pField.is_structured(); });
}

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
        const bool listOfObjects = value.is_array() && !value.empty() &&
                                   std::all_of(value.begin(), value.end(), [](const OrderedJson& pItem) { return pItem.is_object(); });
        if (!listOfObjects) {
            pText += value.dump();
            continue;
        }
        pText += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            const size_t indent = pIndent + (IsFlat(value[i]) ? 4 : 2);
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

} // namespace Rillway
