#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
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
        static TempFolderSweeper* sweeper = [] {
            auto* made = new TempFolderSweeper;
            testing::UnitTest::GetInstance()->listeners().Append(made);
            return made;
        }();
        return *sweeper;
    }
    void Add(const std::string& folder)
    {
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
            std::filesystem::remove_all(folder, ignored);
        }
        folders.clear();
    }
    std::vector<std::string> m_testFolders, m_programFolders;
};

std::string MakeFolder()
{
    std::string pattern = testing::TempDir() + "rillway-XXXXXX";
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

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input)
{
    // The run's own files go as soon as they are read.
    std::string folder = MakeFolder();
    std::string inPath = folder + "/in", outPath = folder + "/out", errPath = folder + "/err";
    std::ofstream(inPath, std::ios::binary) << input;

    pid_t pid = fork();
    if (pid == 0) {
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    ProgramResult result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Slurp(outPath);
    result.err = Slurp(errPath);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

} // namespace Rillway::Testing
