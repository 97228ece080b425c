// Runs one of the game's programs in a child process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace Rillway::Testing {

struct ProgramResult {
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `args`, feeding `input` on standard input.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");

// A fresh empty folder under the test temporary folder. It and all it holds are
// removed when the test that made it ends (one made outside a test, when the
// test program ends).
std::string MakeTempFolder();

} // namespace Rillway::Testing
