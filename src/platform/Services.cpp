/*
 * Holds the process-wide service table; log lines are dropped while no log is set.
 */
#include "platform/Services.h"

namespace Rillway {

Services& Services::Get()
{
    static Services services;
    return services;
}

void Log(const std::string& line)
{
    if (auto* log = Services::Get().log)
        log->Log(line);
}

} // namespace Rillway
