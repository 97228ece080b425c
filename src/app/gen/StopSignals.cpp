// Catching the two signals that ask a run to stop.
#include "app/gen/StopSignals.h"

namespace Rillway {

namespace {

volatile std::sig_atomic_t g_caught = 0;

void Catch(int pSignal) { g_caught = pSignal; }

} // namespace

StopSignals::StopSignals()
{
    g_caught = 0;
    struct sigaction action {};
    action.sa_handler = Catch;
    sigemptyset(&action.sa_mask);
    // A write or a wait that the signal breaks into is taken up again.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_oldInterrupt);
    sigaction(SIGTERM, &action, &m_oldTerminate);
    // A job starts with both held back, so that one sent before it got here is not its end.
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &both, nullptr);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &m_oldInterrupt, nullptr);
    sigaction(SIGTERM, &m_oldTerminate, nullptr);
}

int StopSignals::Caught() { return g_caught; }

} // namespace Rillway
