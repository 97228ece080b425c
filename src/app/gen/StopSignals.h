// SIGINT and SIGTERM as a request to end a run cleanly: the loop sees it, writes what it holds and stops.
#pragma once

#include <csignal>

namespace Rillway {

// While one lives, the two signals only set a flag; the earlier handlers come back when it goes.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    static int Caught();

private:
    struct sigaction m_oldInterrupt {};
    struct sigaction m_oldTerminate {};
};

} // namespace Rillway
