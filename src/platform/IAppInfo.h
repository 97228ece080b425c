// Facts about the installed application.
#pragma once

#include <string>

namespace Rillway {

class IAppInfo {
public:
    virtual ~IAppInfo() = default;
    // The package identifier the stores know the game by.
    virtual std::string Identifier() const = 0;
};

} // namespace Rillway
