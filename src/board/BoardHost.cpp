/*
 * Function-local statics, built on first use, hold the installed host pointer and its silent
 * fallback; the installed host is not owned.
 */
#include "board/BoardHost.h"

namespace Rillway {

namespace {
BoardHost& Silent()
{
    static BoardHost silent;
    return silent;
}
BoardHost*& Installed()
{
    static BoardHost* host = nullptr;
    return host;
}
} // namespace

BoardHost& BoardHost::Get() { return Installed() ? *Installed() : Silent(); }

void BoardHost::Install(BoardHost* host) { Installed() = host; }

} // namespace Rillway
