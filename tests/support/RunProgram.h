// Runs one of the game's programs in a child process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace Rillway::Testing {

struct ProgramResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
    // Whether the SIGKILL of RunProgramKilledAfter (or ...Name) ended it, and how long it ran.
    bool killed = false;
    double seconds = 0;
    // When RunProgramKilledAfterName first saw the name it watches for, or -1.
    double sawNameAt = -1;
};

// A name to watch for in a folder: any whose name holds `part` (a temporary file, say).
struct WatchedName {
    std::string folder;
    std::string part;
};

// Runs `program` with `args`, feeding `input` on standard input.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");

// As RunProgram with nothing on standard input, but the program is killed with
// SIGKILL once `seconds` have passed unless it ended before.
ProgramResult RunProgramKilledAfter(const std::string& program, const std::vector<std::string>& args, double seconds);

// As RunProgramKilledAfter, but the seconds count from the moment a name holding
// `watch.part` is first seen in `watch.folder` (a write under way); a program
// that never makes one runs to its end.
ProgramResult RunProgramKilledAfterName(const std::string& program, const std::vector<std::string>& args,
                                        const WatchedName& watch, double seconds);

// A fresh empty folder under the test temporary folder. It and all it holds are
// removed when the test that made it ends (one made outside a test, when the
// test program ends).
std::string MakeTempFolder();

} // namespace Rillway::Testing
