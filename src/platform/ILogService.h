// Where diagnostics go.
#pragma once

#include <string>

namespace Rillway {

class ILogService {
public:
    virtual ~ILogService() = default;
    virtual void Log(const std::string& line) = 0;
};

} // namespace Rillway
