// Cutting text into fields.
#include "platform/TextFields.h"

namespace Rillway {

// Gives one piece more than there are separators: "a,,b" gives "a", "" and "b", and empty text one
// empty piece. The pieces point into pText's characters, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view pText, char pSeparator)
{
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t at = pText.find(pSeparator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(pText.substr(start));
            return pieces;
        }
        pieces.push_back(pText.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace Rillway
