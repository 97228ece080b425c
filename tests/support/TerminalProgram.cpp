/*
 * Starts a program with a pseudo-terminal as its input, a pipe for its output and a file for its
 * errors, then lets a test type to it and read its answers. Type writes to the terminal's master
 * side, while NextLine gathers bytes from the pipe in m_pending until they hold a whole line.
 * Finish and Kill both wait for the child and reset m_pid, which leaves the destructor only the
 * descriptors to close.
 */
#include "support/TerminalProgram.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace Rillway::Testing {

TerminalProgram::TerminalProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& errPath)
{
    // O_NOCTTY keeps this from becoming the controlling terminal of the test process.
    m_terminal = posix_openpt(O_RDWR | O_NOCTTY);
    // On an early return m_pid stays -1, so Started() is false, and the destructor closes whatever
    // m_terminal holds.
    if (m_terminal < 0 || grantpt(m_terminal) != 0 || unlockpt(m_terminal) != 0)
        return;
    const char* name = ptsname(m_terminal);
    int typed = name ? open(name, O_RDWR | O_NOCTTY) : -1;
    int out[2];
    if (typed < 0 || pipe(out) != 0) {
        if (typed >= 0)
            close(typed);
        return;
    }
    // Lines as typed, without the terminal echoing them back to nobody.
    termios mode{};
    if (tcgetattr(typed, &mode) == 0) {
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(typed, TCSANOW, &mode);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(typed, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
        close(m_terminal);
        close(out[0]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(typed);
    // While the parent held this write end open, reading would never report the end of the output.
    close(out[1]);
    m_out = out[0];
}

TerminalProgram::~TerminalProgram()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0)
        close(m_out);
    if (m_terminal >= 0)
        close(m_terminal);
}

void TerminalProgram::Type(const std::string& text)
{
    // A write may take only part of the text, so `done` marks where the next one goes on.
    for (std::size_t done = 0; m_terminal >= 0 && done < text.size();) {
        ssize_t n = write(m_terminal, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> TerminalProgram::NextLine(std::chrono::seconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        // One read can bring several lines. With "a\nb\nc" pending, two calls return "a" and "b"
        // without reading, and "c" waits for its newline.
        if (auto end = m_pending.find('\n'); end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        // Worked out afresh on each turn, so output trickling in without a newline cannot stretch
        // the patience.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (m_out < 0 || left.count() <= 0)
            return std::nullopt;
        pollfd ready{m_out, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return std::nullopt;
        char buffer[4096];
        ssize_t n = read(m_out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the output has ended; an unfinished last line stays in m_pending and is not
        // returned.
        if (n <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

int TerminalProgram::Finish()
{
    if (m_pid <= 0)
        return -1;
    // Ctrl-D at the start of a line: the program reads the end of its input.
    Type(std::string(1, '\x04'));
    int status = 0;
    pid_t ended;
    do
        ended = waitpid(m_pid, &status, 0);
    while (ended < 0 && errno == EINTR);
    // Once waited for, the process id may be reused by the system, so it must not be signalled
    // again.
    m_pid = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TerminalProgram::Kill()
{
    if (m_pid <= 0)
        return false;
    kill(m_pid, SIGKILL);
    int status = 0;
    pid_t ended;
    do
        ended = waitpid(m_pid, &status, 0);
    while (ended < 0 && errno == EINTR);
    m_pid = -1;
    // A program that ended by itself before the signal reports its own status, which gives false.
    return ended > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace Rillway::Testing
