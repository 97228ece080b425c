// rillway-gen run --jobs: the seeds' processes merged in seed order, a stopped run's levels kept, a stop signal obeyed.
#include "app/gen/RunJobs.h"

#include "generation/DailyExportFile.h"
#include "support/ReadFile.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Rillway {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Checks the run subcommand by comparing export folders: what several jobs or a resumed run
// produce must equal what the same seeds produce in single-job runs, one after another. The
// helpers start the program, make the five class files and join them into one text for comparison.
// The later tests build the state that a stopped run or a killed merge leaves on disk, then let
// the next run or MergeLeftJobs finish it. The comparisons rest on a seed giving the same levels
// whenever it runs with the same candidate count.
Testing::ProgramResult RunGen(const std::string& pOut, uint64_t pSeed, int pJobs, int64_t pCandidates, bool pInit = false)
{
    std::vector<std::string> args = {"run", "--out", pOut, "--seed", std::to_string(pSeed), "--jobs", std::to_string(pJobs)};
    // With 0 the option is left out, which lets a seed run until its classes are full; this is how
    // the tests ask for an unlimited run.
    if (pCandidates > 0) {
        args.push_back("--candidates");
        args.push_back(std::to_string(pCandidates));
    }
    if (pInit)
        args.push_back("--init");
    return Testing::RunProgram(RILLWAY_GEN_BINARY, args);
}

// The five files as --init makes them, with no level yet.
std::string NewExportFolder()
{
    const std::string folder = Testing::MakeTempFolder();
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a program is started on them.
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        std::ofstream(DailyExportFile::PathOf(folder, levelClass), std::ios::binary)
            << DailyExportFile::WrittenText(DailyExportFile::InitialContent(levelClass));
    return folder;
}

// The five files of a folder, one after another.
std::string Exports(const std::string& pFolder)
{
    std::string all;
    // The bar marks where a file ends, so levels that land in the wrong class file cannot give the
    // same joined text.
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        all += Testing::ReadFile(DailyExportFile::PathOf(pFolder, levelClass)) + "|";
    return all;
}

TEST(RunJobsTest, TheJobsFilesAreThoseOfTheSeedsRunOneAfterAnother)
{
    struct Case {
        int jobs;
        // In all, shared out: 3000 over 3 jobs is 1000 each; 0 runs each seed until its classes are full.
        int64_t candidates;
        std::vector<int64_t> each;
    };
    // Candidates that do not divide evenly go to the first seeds: 1002 over 4 jobs is 250 each
    // with 2 left over, so seeds 40 and 41 take 251 and seeds 42 and 43 take 250.
    const std::vector<Case> cases = {{3, 3000, {1000, 1000, 1000}}, {4, 1002, {251, 251, 250, 250}}, {2, 0, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jobs);
        const std::string together = Testing::MakeTempFolder();
        const Testing::ProgramResult run = RunGen(together, 40, c.jobs, c.candidates, true);
        ASSERT_EQ(run.status, 0) << run.err;
        // Job i runs seed 40 + i, so 3 jobs end at seed 42, which is 39 + 3.
        EXPECT_THAT(run.err, HasSubstr(" on " + std::to_string(c.jobs) + " jobs, seeds 40 to " + std::to_string(39 + c.jobs)));
        EXPECT_FALSE(std::filesystem::exists(JobsFolder(together)));

        const std::string inTurn = Testing::MakeTempFolder();
        // Only the first run passes --init; the later ones add to the files it made, in the seed
        // order that the merge has to reproduce.
        for (size_t i = 0; i < c.each.size(); ++i)
            ASSERT_EQ(RunGen(inTurn, 40 + i, 1, c.each[i], i == 0).status, 0);
        EXPECT_EQ(Exports(together), Exports(inTurn));
        if (c.candidates == 0) {
            // Guards the unlimited case against two folders that are equal but not full: the two
            // seeds together must bring class 5 to 200 levels.
            EXPECT_EQ(DailyExportFile::ReadBlocks(Testing::ReadFile(DailyExportFile::PathOf(together, 5)), "5").size(), 200u);
        }
    }
}

TEST(RunJobsTest, LevelsThatAStoppedRunLeftAreMergedFirstInSeedOrder)
{
    const std::string out = Testing::MakeTempFolder();
    // One candidate with --init is a cheap way to get the five files. The same call on the second
    // folder below must give the same start, or the final comparison would mean nothing.
    ASSERT_EQ(RunGen(out, 1, 1, 1, true).status, 0);
    const std::string start = Exports(out);
    // As the jobs of seeds 7 and 30 leave their folders when their run is killed.
    for (const uint64_t seed : {30u, 7u}) {
        const std::string folder = JobsFolder(out) + "/seed-" + std::to_string(seed);
        std::filesystem::create_directories(folder);
        const Testing::ProgramResult job = Testing::RunProgram(
            RILLWAY_GEN_BINARY, {"run", "--job", "--out", folder, "--seed", std::to_string(seed), "--candidates", "300"});
        ASSERT_EQ(job.status, 0) << job.err;
    }
    // This run has a seed of its own. Its levels must come after the left ones, so the matching
    // order below is 7, 30, 9.
    const Testing::ProgramResult next = RunGen(out, 9, 1, 200);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_THAT(next.err, StartsWith("run: merged the levels that a stopped run had left in " + JobsFolder(out) + ": class 1 "));
    EXPECT_FALSE(std::filesystem::exists(JobsFolder(out)));

    const std::string inTurn = Testing::MakeTempFolder();
    ASSERT_EQ(RunGen(inTurn, 1, 1, 1, true).status, 0);
    EXPECT_EQ(Exports(inTurn), start);
    ASSERT_EQ(RunGen(inTurn, 7, 1, 300).status, 0);
    ASSERT_EQ(RunGen(inTurn, 30, 1, 300).status, 0);
    ASSERT_EQ(RunGen(inTurn, 9, 1, 200).status, 0);
    EXPECT_EQ(Exports(out), Exports(inTurn));
}

// Makes one uninterrupted merge as the reference, then rebuilds the folder as a kill would leave
// it at four points and merges again. The outcome must be the reference each time: no level lost
// and none added twice.
TEST(RunJobsTest, AMergeKilledPartWayAddsEachLevelOnce)
{
    namespace fs = std::filesystem;
    const std::string out = Testing::MakeTempFolder();
    ASSERT_EQ(RunGen(out, 1, 1, 1, true).status, 0);
    for (const uint64_t seed : {30u, 7u}) {
        const std::string folder = JobsFolder(out) + "/seed-" + std::to_string(seed);
        fs::create_directories(folder);
        ASSERT_EQ(Testing::RunProgram(RILLWAY_GEN_BINARY,
                      {"run", "--job", "--out", folder, "--seed", std::to_string(seed), "--candidates", "300"}).status, 0);
    }
    // The state before the merge is kept aside because MergeLeftJobs removes the jobs' folder when
    // it succeeds, and each case has to start from it again.
    const std::string before = Testing::MakeTempFolder() + "/before";
    fs::copy(out, before, fs::copy_options::recursive);
    std::ostringstream said;
    ASSERT_TRUE(MergeLeftJobs(out, said)) << said.str();
    const std::string merged = Exports(out);
    // Holds the class files as a finished merge writes them; the cases take from here the files
    // that were already written when the kill came.
    const std::string after = Testing::MakeTempFolder() + "/after";
    fs::copy(out, after, fs::copy_options::recursive);

    // A merge writes a class's file, then removes that class's files of the
    // seeds, seed by seed, then goes on to the next class. These are what a kill
    // leaves between the steps.
    struct Case {
        const char* when;
        int firstLeft;                   // the classes from this one on still have their seeds' files
        std::vector<uint64_t> seedsLeft; // the seeds whose file of class firstLeft is still there
        bool written;                    // class firstLeft's file took its levels
    };
    // The first three cases are the risky ones: class firstLeft already holds its levels while a
    // seed's file of it remains, so a merge that simply added what it finds would double them. The
    // last case checks the opposite, that levels not yet written are still taken.
    const std::vector<Case> cases = {
        {"after class 5 was written", 5, {7, 30}, true},
        {"after class 5 was written and seed 7's file of it removed", 5, {30}, true},
        {"after class 3 was written", 3, {7, 30}, true},
        {"before class 3 was written", 3, {7, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The folder is emptied first so that nothing from the previous case stays, then filled
        // again under the same path.
        fs::remove_all(out);
        fs::copy(before, out, fs::copy_options::recursive);
        std::error_code ignored;
        for (int levelClass = 1; levelClass <= 5; ++levelClass) {
            // For firstLeft 3, classes 1 and 2 come from the finished merge, and class 3 does too
            // if written is set; classes 4 and 5 stay as they were before it.
            const bool mergedAlready = levelClass < c.firstLeft || (levelClass == c.firstLeft && c.written);
            if (mergedAlready)
                fs::copy_file(DailyExportFile::PathOf(after, levelClass), DailyExportFile::PathOf(out, levelClass),
                              fs::copy_options::overwrite_existing);
            for (const uint64_t seed : {7u, 30u}) {
                // Later classes keep both seeds' files, earlier ones keep none, and class
                // firstLeft keeps those listed. In the second case, class 5 keeps seed 30's file
                // and loses seed 7's.
                const bool left = levelClass > c.firstLeft ||
                                  (levelClass == c.firstLeft &&
                                   std::find(c.seedsLeft.begin(), c.seedsLeft.end(), seed) != c.seedsLeft.end());
                if (!left)
                    fs::remove(DailyExportFile::PathOf(JobsFolder(out) + "/seed-" + std::to_string(seed), levelClass), ignored);
            }
        }
        ASSERT_TRUE(MergeLeftJobs(out, said)) << said.str();
        EXPECT_EQ(Exports(out), merged);
        EXPECT_FALSE(fs::exists(JobsFolder(out)));
    }
}

// Whether pAll is a beginning of pFirst followed by a beginning of pSecond.
bool TwoBeginnings(const std::vector<DailyExportFile::Block>& pAll, const std::vector<DailyExportFile::Block>& pFirst,
                   const std::vector<DailyExportFile::Block>& pSecond)
{
    // Two blocks count as the same when number and cells agree; other fields of a block are not
    // compared.
    const auto same = [](const DailyExportFile::Block& a, const DailyExportFile::Block& b) {
        return a.m_number == b.m_number && a.m_cells == b.m_cells;
    };
    // Tries each count of blocks taken from pFirst, starting with none. For a1 a2 b1, splits 0 and
    // 1 fail because a1 and then a2 is not b1, and split 2 leaves b1, which begins pSecond. An
    // empty pAll passes at once.
    for (size_t split = 0; split <= pAll.size() && split <= pFirst.size(); ++split) {
        // The blocks before this one were checked in earlier rounds, so one comparison is enough.
        // A mismatch ends the search, since larger splits would contain it too.
        if (split > 0 && !same(pAll[split - 1], pFirst[split - 1]))
            return false;
        const size_t rest = pAll.size() - split;
        // The size check has to come first: this form of std::equal takes its length from pAll and
        // would read past the end of a shorter pSecond.
        if (rest <= pSecond.size() && std::equal(pAll.begin() + static_cast<long>(split), pAll.end(), pSecond.begin(), same))
            return true;
    }
    return false;
}

// How far each job gets before the signal depends on timing, so the test cannot expect fixed
// files. It checks instead that each class holds a beginning of seed 60's levels followed by a
// beginning of seed 61's.
TEST(RunJobsTest, SigtermStopsTheJobsAndEveryLevelTheyFoundIsMerged)
{
    const std::string out = NewExportFolder();
    const std::string start = Exports(out);
    // The run is started by hand because the test needs its process id to signal it while it is
    // working.
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execl(RILLWAY_GEN_BINARY, RILLWAY_GEN_BINARY, "run", "--out", out.c_str(), "--seed", "60", "--jobs", "2", nullptr);
        // Reached only if the program could not be started. It ends the child at once, so the
        // child never goes on with the test's own code, and 127 fails the status check below.
        _exit(127);
    }
    // Once the jobs are under way.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(JobsFolder(out) + "/seed-61"); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Leaves the jobs a moment to find something: the last check of the test needs at least one
    // level merged.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    kill(run, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    // The run has to catch the signal and exit by itself; dying from it would leave no chance to
    // merge.
    ASSERT_TRUE(WIFEXITED(status));
    // 143 after a stop; 0 only on a machine quick enough to fill every class first.
    EXPECT_TRUE(WEXITSTATUS(status) == 128 + SIGTERM || WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    EXPECT_FALSE(std::filesystem::exists(JobsFolder(out)));

    // Each seed alone, to the end.
    std::vector<std::string> alone;
    // Unlimited runs give the full sequence of each seed, of which the stopped jobs can have found
    // only a beginning.
    for (const uint64_t seed : {60u, 61u}) {
        alone.push_back(NewExportFolder());
        ASSERT_EQ(RunGen(alone.back(), seed, 1, 0).status, 0);
    }
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        SCOPED_TRACE(levelClass);
        const auto blocks = [levelClass](const std::string& pFolder) {
            return DailyExportFile::ReadBlocks(Testing::ReadFile(DailyExportFile::PathOf(pFolder, levelClass)), "f");
        };
        const auto all = blocks(out);
        EXPECT_TRUE(TwoBeginnings(all, blocks(alone[0]), blocks(alone[1])));
    }
    EXPECT_NE(Exports(out), start);
}

// Only class 4 is broken, yet the whole run is refused before a job starts, and the broken file is
// left as it was found.
TEST(RunJobsTest, AnExportFileThatCannotTakeLevelsStartsNoJob)
{
    const std::string out = Testing::MakeTempFolder();
    ASSERT_EQ(RunGen(out, 1, 1, 1, true).status, 0);
    const std::string path = DailyExportFile::PathOf(out, 4);
    std::ofstream(path, std::ios::binary) << "// the marker was lost\n";
    const Testing::ProgramResult run = RunGen(out, 5, 3, 3000);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "run: " + path + ": the export file holds no marker " + std::string(DailyExportFile::kMarker) +
                           "; no candidate was made\n");
    EXPECT_EQ(Testing::ReadFile(path), "// the marker was lost\n");
    EXPECT_FALSE(std::filesystem::exists(JobsFolder(out)));
}

TEST(RunJobsTest, JobCountsAndSeedsThatCannotBeRunAreRefused)
{
    const std::string out = NewExportFolder();
    const std::string start = Exports(out);
    struct Case {
        uint64_t seed;
        int jobs;
        std::string err;
    };
    // Seeds count up from --seed, so 2 jobs need seed + 1. From 18446744073709551615, the largest
    // 64-bit value, that would wrap to 0, which makes one less the largest seed allowed.
    const std::vector<Case> cases = {
        {5, 0, "run: --jobs \"0\" is not a whole number from 1\n"},
        {5, 5000, "run: --jobs 5000 is more than the 1024 processes a run starts at most\n"},
        {18446744073709551615u, 2,
         "run: --seed 18446744073709551615 with 2 jobs runs past the largest seed; 18446744073709551614 is the largest "
         "that --seed can be\n"},
    };
    for (const Case& c : cases) {
        const Testing::ProgramResult refused = RunGen(out, c.seed, c.jobs, 3000);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, c.err);
    }
    // A refusal comes before anything is written, so the files still equal those taken at the
    // start.
    EXPECT_EQ(Exports(out), start);
}

} // namespace
} // namespace Rillway
