// A line of text on a UI object.
#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

#include <string>

namespace Rillway {

class Text : public ComponentOf<Text> {
public:
    void Configure(const Json& settings) override;

    std::string text;
    int fontSize = 32;
    Color color{0, 0, 0, 1};
    // Titles and numbers are set in the bold face.
    bool bold = false;
    bool enabled = true;
};

} // namespace Rillway
