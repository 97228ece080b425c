// The level pipeline killed with SIGKILL at random moments: every file it writes
// is afterwards either the one it had before or a whole new one, and a build
// that follows clears what the kills left.
#include "board/LevelCatalogue.h"
#include "generation/DailyExportFile.h"
#include "support/ReadFile.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;

constexpr int kGenKills = 50;
// What the names of the files being written hold until they take their targets' places.
constexpr const char* kTemporary = ".tmp-";

// The fastest of a few undisturbed runs of pArgs, each after pPrepare, watching
// pFolder for the temporaries: a kill later than that would most likely come
// after the end.
ProgramResult Undisturbed(const std::vector<std::string>& pArgs, const std::string& pFolder,
                          const std::function<void()>& pPrepare)
{
    ProgramResult fastest;
    for (int run = 0; run < 3; ++run) {
        pPrepare();
        ProgramResult result = RunProgramKilledAfterName(RILLWAY_GEN_BINARY, pArgs, {pFolder, kTemporary}, 600);
        if (run == 0 || result.seconds < fastest.seconds)
            fastest = std::move(result);
    }
    return fastest;
}

// A kill of the run of pArgs at a random moment: a third at any time of the
// run, a third while a file is being written (a temporary of pFolder's is
// there), a third in the last tenth, about when the files take their places.
// pReference is the run undisturbed.
ProgramResult KilledRun(const std::vector<std::string>& pArgs, const std::string& pFolder,
                        const ProgramResult& pReference, int pRound, std::mt19937& pRandom)
{
    const double seconds = pReference.seconds;
    if (pRound % 3 == 0)
        return RunProgramKilledAfter(RILLWAY_GEN_BINARY, pArgs, std::uniform_real_distribution<double>(0, seconds)(pRandom));
    if (pRound % 3 == 2)
        return RunProgramKilledAfter(RILLWAY_GEN_BINARY, pArgs,
                                     std::uniform_real_distribution<double>(0.9 * seconds, seconds)(pRandom));
    const double writing = seconds - pReference.sawNameAt;
    return RunProgramKilledAfterName(RILLWAY_GEN_BINARY, pArgs, {pFolder, kTemporary},
                                     std::uniform_real_distribution<double>(0, writing)(pRandom));
}

ProgramResult Gen(const std::vector<std::string>& pArgs) { return RunProgram(RILLWAY_GEN_BINARY, pArgs); }

void CopyFolder(const std::string& pFrom, const std::string& pTo)
{
    fs::remove_all(pTo);
    fs::copy(pFrom, pTo, fs::copy_options::recursive);
}

// The names in a folder, to see what a kill left beside the files.
std::vector<std::string> Names(const std::string& pFolder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pFolder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Whether pText is what some write of the run made on its way from pOld to
// pNew: it reads as an export file, and its levels are the old ones followed
// by the first of the new ones, with the text around them as written.
::testing::AssertionResult OldOrWrittenOnTheWay(const std::string& pText, const std::string& pOld,
                                                const std::string& pNew, const std::string& pName)
{
    if (pText == pOld)
        return ::testing::AssertionSuccess();
    std::size_t levels = 0;
    try {
        levels = DailyExportFile::ReadBlocks(pText, pName).size();
    } catch (const std::runtime_error& e) {
        return ::testing::AssertionFailure() << "does not read as an export file: " << e.what();
    }
    const auto split = DailyExportFile::SplitAtMarker(DailyExportFile::WithoutByteOrderMark(pText));
    const auto oldSplit = DailyExportFile::SplitAtMarker(DailyExportFile::WithoutByteOrderMark(pOld));
    const auto newSplit = DailyExportFile::SplitAtMarker(DailyExportFile::WithoutByteOrderMark(pNew));
    if (!split || !oldSplit || !newSplit)
        return ::testing::AssertionFailure() << "holds no single marker";
    if (!split->m_before.starts_with(oldSplit->m_before))
        return ::testing::AssertionFailure() << "lost levels it held before";
    // Each level the run added also added a line feed at the file's end.
    const std::size_t added = levels - DailyExportFile::ReadBlocks(pOld, pName).size();
    if (!newSplit->m_before.starts_with(split->m_before) || split->m_after != oldSplit->m_after + std::string(added, '\n'))
        return ::testing::AssertionFailure() << "holds text the run never wrote";
    return ::testing::AssertionSuccess();
}

TEST(GenKillTest, AKilledRunLeavesEachExportFileOldOrWholeNew)
{
    const std::string folder = MakeTempFolder();
    const std::string old = folder + "/old";
    ASSERT_EQ(Gen({"run", "--init", "--out", old, "--seed", "1", "--candidates", "2000", "--jobs", "1"}).status, 0);
    const std::vector<std::string> killedRun = {"run", "--seed", "2", "--candidates", "4000", "--jobs", "1", "--out"};

    // What the run makes when it is left alone, and how long it takes.
    const std::string whole = folder + "/whole";
    std::vector<std::string> args = killedRun;
    args.push_back(whole);
    const ProgramResult reference = Undisturbed(args, whole, [&] { CopyFolder(old, whole); });
    ASSERT_EQ(reference.status, 0) << reference.err;
    ASSERT_GE(reference.sawNameAt, 0) << "the run wrote nothing through a temporary";
    std::vector<std::string> oldTexts, newTexts;
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
        oldTexts.push_back(ReadFile(DailyExportFile::PathOf(old, levelClass)));
        newTexts.push_back(ReadFile(DailyExportFile::PathOf(whole, levelClass)));
        ASSERT_NE(oldTexts.back(), newTexts.back()) << "a run that adds no level to class " << levelClass;
    }

    std::mt19937 random(20261224);
    const std::string out = folder + "/out";
    args.back() = out;
    int kills = 0;
    for (int round = 0; kills < kGenKills && round < 4 * kGenKills; ++round) {
        CopyFolder(old, out);
        const ProgramResult run = KilledRun(args, out, reference, round, random);
        if (!run.killed)
            continue;
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(run.seconds) + " s");
        for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
            const std::string path = DailyExportFile::PathOf(out, levelClass);
            const std::string text = ReadFile(path);
            EXPECT_TRUE(OldOrWrittenOnTheWay(text, oldTexts[levelClass - 1], newTexts[levelClass - 1], path));
        }
    }
    EXPECT_EQ(kills, kGenKills);
}

TEST(GenKillTest, AKilledBuildDailyLeavesTheCatalogueOldOrWholeNew)
{
    const std::string folder = MakeTempFolder();
    const std::string exports = folder + "/exports";
    ASSERT_EQ(Gen({"run", "--init", "--out", exports, "--seed", "3", "--candidates", "1000", "--jobs", "1"}).status, 0);
    const std::string out = folder + "/catalogue/LevelDailyData.json";
    const std::vector<std::string> args = {"build-daily", "--from", exports, "--out", out};

    // The old catalogue is the shipped one; the new one is what an undisturbed build makes.
    fs::create_directory(folder + "/catalogue");
    const std::string old = ReadFile(RILLWAY_DATA_DIR "/LevelDailyData.json");
    const ProgramResult reference =
        Undisturbed(args, folder + "/catalogue", [&] { std::ofstream(out, std::ios::binary | std::ios::trunc) << old; });
    ASSERT_EQ(reference.status, 0) << reference.err;
    ASSERT_GE(reference.sawNameAt, 0) << "the catalogue was not written through a temporary";
    const std::string built = ReadFile(out);
    ASSERT_NE(built, old);
    const std::vector<std::string> alone = Names(folder + "/catalogue");

    std::mt19937 random(20261225);
    int kills = 0;
    for (int round = 0; kills < kGenKills && round < 4 * kGenKills; ++round) {
        // What an earlier kill left beside the catalogue stays: the next build meets it.
        std::ofstream(out, std::ios::binary | std::ios::trunc) << old;
        const ProgramResult run = KilledRun(args, folder + "/catalogue", reference, round, random);
        if (!run.killed)
            continue;
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(run.seconds) + " s");
        const std::string text = ReadFile(out);
        if (text != old) {
            EXPECT_EQ(text, built);
            EXPECT_EQ(LoadLevelDailyData(out).challengeLevel.size(), 5u);
        }
    }
    EXPECT_EQ(kills, kGenKills);
    // The next build takes the catalogue's place whole and clears what the kills left beside it.
    const ProgramResult again = Gen(args);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadFile(out), built);
    EXPECT_EQ(Names(folder + "/catalogue"), alone);
}

} // namespace
} // namespace Rillway::Testing
