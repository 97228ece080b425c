#include "app/soak/PeakMemory.h"

#include <sys/resource.h>

namespace Rillway {

double PeakMemory::MiB()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // Linux counts it in KiB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace Rillway
