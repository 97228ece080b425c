// A line of text on a UI object: a caption of the string table, or a number or name.
#pragma once

#include "platform/Component.h"
#include "platform/StringTable.h"
#include "platform/Vec.h"

#include <string>

namespace Rillway {

class Text : public ComponentOf<Text> {
public:
    void Configure(const Json& settings) override;

    // Shows the caption of `pKey` in the scene's language, now and after every
    // switch of language.
    void SetCaption(std::string pKey, CaptionArgs pArgs = {});
    // Shows text that is no caption (a number, a name), in every language.
    void SetText(std::string pText);

    // What is drawn; set through the two calls above.
    std::string text;
    // The caption's key in the string table and the values of its
    // placeholders; no key for a text that is no caption.
    std::string key;
    CaptionArgs args;
    int fontSize = 32;
    Color color{0, 0, 0, 1};
    // Titles and numbers are set in the bold face.
    bool bold = false;
    bool enabled = true;
};

} // namespace Rillway
