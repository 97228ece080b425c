/*
 * Runs a program as a child process, to its own end or to a timed SIGKILL, and hands out temporary
 * folders that are swept after the tests. The three public run functions differ only in what they
 * pass to Run, which connects the child's standard streams to files in a folder of its own, waits,
 * reads the files back and deletes the folder. MakeTempFolder instead registers its folder with a
 * sweeper, which the test framework calls as tests and the test program end.
 */
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Rillway::Testing {

namespace {

// Removes the folders of MakeTempFolder once their test is over, so that a run
// of the suite leaves nothing behind, whichever way its tests end.
class TempFolderSweeper : public testing::EmptyTestEventListener {
public:
    // The one sweeper, handed to the test framework (which owns it) on first use.
    static TempFolderSweeper& Installed()
    {
        // The initialiser of a static runs once, so the listener is appended a single time however
        // many folders are made.
        static TempFolderSweeper* sweeper = [] {
            auto* made = new TempFolderSweeper;
            testing::UnitTest::GetInstance()->listeners().Append(made);
            return made;
        }();
        return *sweeper;
    }
    void Add(const std::string& folder)
    {
        // No test is current during a suite's shared set-up, so a folder made there outlasts the
        // single tests that use it.
        bool inTest = testing::UnitTest::GetInstance()->current_test_info() != nullptr;
        (inTest ? m_testFolders : m_programFolders).push_back(folder);
    }
    void OnTestEnd(const testing::TestInfo&) override { Remove(m_testFolders); }
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        Remove(m_testFolders);
        Remove(m_programFolders);
    }

private:
    static void Remove(std::vector<std::string>& folders)
    {
        for (const auto& folder : folders) {
            std::error_code ignored;
            // The error code keeps a failed removal from throwing, so the remaining folders are
            // still removed.
            std::filesystem::remove_all(folder, ignored);
        }
        folders.clear();
    }
    std::vector<std::string> m_testFolders, m_programFolders;
};

std::string MakeFolder()
{
    std::string pattern = testing::TempDir() + "rillway-XXXXXX";
    // mkdtemp replaces the six X's in place, so `pattern` itself becomes the path of the new
    // folder.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

std::string MakeTempFolder()
{
    std::string folder = MakeFolder();
    if (!folder.empty())
        TempFolderSweeper::Installed().Add(folder);
    return folder;
}

namespace {

bool AnyNameHolds(const std::string& folder, const std::string& part)
{
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // so it counts as holding no such name.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().filename().string().find(part) != std::string::npos)
            return true;
    return false;
}

// Runs the program; past `killAfter` seconds, when given, it is killed with
// SIGKILL. With `watch`, those seconds count from the first sight of a name in
// its folder holding its part.
ProgramResult Run(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                  std::optional<double> killAfter, const WatchedName* watch = nullptr)
{
    // The run's own files go as soon as they are read.
    std::string folder = MakeFolder();
    std::string inPath = folder + "/in", outPath = folder + "/out", errPath = folder + "/err";
    // The unnamed stream closes at the end of this statement, so the input is written out before
    // the child opens it.
    std::ofstream(inPath, std::ios::binary) << input;

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Files take the output instead of pipes: the parent reads nothing until the child has
        // ended, and a full pipe would block the child.
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    ProgramResult result;
    int status = 0;
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    if (!killAfter) {
        waitpid(pid, &status, 0);
    } else {
        // WNOHANG gives 0 while the child still runs. When it ends by itself the loop stops with
        // `status` filled in and `killed` still false.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (watch && result.sawNameAt < 0 && AnyNameHolds(watch->folder, watch->part))
                result.sawNameAt = elapsed();
            // Until the watched name is seen this is -1 and no deadline applies. Seen at 0.31 with
            // a killAfter of 0.2, the kill comes at 0.51 or just after.
            const double from = watch ? result.sawNameAt : 0;
            if (from >= 0 && elapsed() >= from + *killAfter) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                // The child may end by itself just before the signal, so its status decides
                // whether the kill counts.
                result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    result.seconds = elapsed();
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

} // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input)
{
    return Run(program, args, input, std::nullopt);
}

ProgramResult RunProgramKilledAfter(const std::string& program, const std::vector<std::string>& args, double seconds)
{
    return Run(program, args, "", seconds);
}

ProgramResult RunProgramKilledAfterName(const std::string& program, const std::vector<std::string>& args,
                                        const WatchedName& watch, double seconds)
{
    return Run(program, args, "", seconds, &watch);
}

} // namespace Rillway::Testing
