// One of the game's programs in a child process whose standard input is a terminal,
// as when a person types at it: each line runs as it arrives. Its output is read a
// line at a time, so that a test waits on what the program says, not on the clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Rillway::Testing {

class TerminalProgram {
public:
    // Standard error goes to the file `errPath`.
    TerminalProgram(const std::string& program, const std::vector<std::string>& args, const std::string& errPath);
    ~TerminalProgram();
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    // Types the text; lines end with "\n".
    void Type(const std::string& text);
    // The next line of standard output, waiting at most `patience`; nothing when none
    // came in that time or the output ended.
    std::optional<std::string> NextLine(std::chrono::seconds patience);
    // Ends the input as Ctrl-D at a terminal does and waits for the program to end:
    // its exit status, or -1 when it did not exit normally.
    int Finish();
    // Kills the program with SIGKILL where it stands; true when that ended it.
    bool Kill();

private:
    pid_t m_pid = -1;
    int m_terminal = -1; // the typing side
    int m_out = -1;
    std::string m_pending;
};

} // namespace Rillway::Testing
