// A property a fuzz target checks on what the game made of an input: when it
// does not hold, the target stops as on a crash, so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Rillway {

// pDetail, when given, is what the game said, for the one who mends it.
inline void FuzzCheck(bool pHolds, const char* pWhat, const std::string& pDetail = {})
{
    if (pHolds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n%s", pWhat, pDetail.c_str());
    std::abort();
}

} // namespace Rillway
