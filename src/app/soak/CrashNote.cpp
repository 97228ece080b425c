#include "app/soak/CrashNote.h"

#include "app/soak/AddressSanitizerBuild.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

#ifdef RILLWAY_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace Rillway {

namespace {

// Written whole before each move, read only by a dying process: a signal
// handler may do no more than write(2) what is already there.
char g_note[2048];
volatile std::size_t g_length = 0;

void WriteNote()
{
    if (g_length > 0) {
        ssize_t ignored = write(STDERR_FILENO, g_note, g_length);
        (void)ignored;
    }
}

#ifndef RILLWAY_ASAN
void OnFatalSignal(int pSignal)
{
    WriteNote();
    // The handler was reset on entry: the signal now ends the process as it would have.
    raise(pSignal);
}
#endif

} // namespace

void CrashNote::Install()
{
#ifdef RILLWAY_ASAN
    __sanitizer_set_death_callback(WriteNote);
#else
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);
#endif
}

void CrashNote::Set(const std::string& pText)
{
    g_length = 0;
    std::size_t length = std::min(pText.size(), sizeof g_note - 1);
    std::memcpy(g_note, pText.data(), length);
    if (length > 0)
        g_note[length++] = '\n';
    g_length = length;
}

} // namespace Rillway
