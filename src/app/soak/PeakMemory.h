// The most memory this process has held at once (its peak resident set).
#pragma once

namespace Rillway {

class PeakMemory {
public:
    // In MiB; 0 where the system does not say.
    static double MiB();
};

} // namespace Rillway
