// Running a program for a test, and the temporary folders of the tests.
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// One shell command covers all four results: cat returns the input, echo writes to standard error,
// and exit sets the status.
TEST(RunProgramTest, FeedsTheInputAndCollectsOutputErrorsAndStatus)
{
    std::string folder = MakeTempFolder();
    ASSERT_TRUE(fs::is_directory(folder));
    ASSERT_TRUE(fs::is_empty(folder));
    std::ofstream(folder + "/note") << "kept while the test runs";

    ProgramResult r = RunProgram("/bin/sh", {"-c", "cat; echo oops >&2; exit 3"}, "water\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "water\n");
    EXPECT_EQ(r.err, "oops\n");
    EXPECT_TRUE(fs::exists(folder + "/note"));
}

TEST(RunProgramTest, KillsTheProgramAtItsTimeOrLetsItEnd)
{
    // exec turns the shell itself into sleep, so the kill reaches the sleeper and leaves no
    // grandchild running.
    ProgramResult slow = RunProgramKilledAfter("/bin/sh", {"-c", "echo started; exec sleep 20"}, 0.3);
    EXPECT_TRUE(slow.killed);
    EXPECT_EQ(slow.status, -1);
    EXPECT_EQ(slow.out, "started\n");
    EXPECT_GE(slow.seconds, 0.3);
    // Well under the 20 seconds of the sleep, so a run that was never cut short fails here.
    EXPECT_LT(slow.seconds, 10);

    ProgramResult quick = RunProgramKilledAfter("/bin/sh", {"-c", "exit 4"}, 20);
    EXPECT_FALSE(quick.killed);
    EXPECT_EQ(quick.status, 4);
    EXPECT_LT(quick.seconds, 10);

    // Watching for a name, the time counts from when it shows.
    const std::string folder = MakeTempFolder();
    // The name appears only after 0.3 seconds. Counted from the start, the 0.2 seconds would run
    // out before that and sawNameAt would stay -1.
    ProgramResult writer = RunProgramKilledAfterName(
        "/bin/sh", {"-c", "sleep 0.3; touch " + folder + "/a.tmp-1; exec sleep 20"}, {folder, ".tmp-"}, 0.2);
    EXPECT_TRUE(writer.killed);
    EXPECT_GE(writer.sawNameAt, 0.3);
    EXPECT_GE(writer.seconds, writer.sawNameAt + 0.2);
    EXPECT_LT(writer.seconds, 10);
}

TEST(RunProgramTest, ATestLeavesNothingInTheTemporaryFolder)
{
    // The test above, on its own in a child run whose temporary folder is this one.
    std::string temp = MakeTempFolder();
    // This link leads to the running test binary, so the child runs the same build.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // env sets TEST_TMPDIR for the child alone, and testing::TempDir() there follows it.
    ProgramResult r = RunProgram("/usr/bin/env", {"TEST_TMPDIR=" + temp, self,
                                                  "--gtest_filter=RunProgramTest.FeedsTheInputAndCollectsOutputErrorsAndStatus"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // A filter that matches no test can also exit with 0, so the count shows that the test ran.
    ASSERT_THAT(r.out, HasSubstr("[  PASSED  ] 1 test."));
    for (const auto& entry : fs::directory_iterator(temp))
        ADD_FAILURE() << "left behind: " << entry.path();
}

} // namespace
} // namespace Rillway::Testing
