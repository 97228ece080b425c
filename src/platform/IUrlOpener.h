// Opens an address (a store page, a web page) outside the game.
#pragma once

#include <string>

namespace Rillway {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace Rillway
