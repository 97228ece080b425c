// What a crash in the middle of the soak says before the process dies: the seed,
// the level and the line of the play's script it had reached, so that the play
// can be replayed up to the fault.
#pragma once

#include <string>

namespace Rillway {

class CrashNote {
public:
    // Installs the note on the fatal signals, or, under AddressSanitizer, on its
    // report (whose own handlers stay in place and tell where the fault was).
    static void Install();
    // The note's text from now on; empty says nothing.
    static void Set(const std::string& pText);
};

} // namespace Rillway
