// rillway-gen run: making the export files, filling them, stopping, and the errors that stop it.
#include "app/gen/RunCommand.h"

#include "generation/DailyExportFile.h"
#include "support/ReadFile.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Rillway {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The fixed seed 5 makes runs with equal options see the same candidates; a test that wants other
// levels changes m_seed on the result. Without pInit the folder and its export files have to be
// there already.
RunOptions Options(const std::string& pOut, int64_t pCandidates, bool pInit = false)
{
    RunOptions options;
    options.m_out = pOut;
    options.m_seed = 5;
    options.m_candidates = pCandidates;
    options.m_init = pInit;
    return options;
}

TEST(RunCommandTest, InitMakesTheFolderAndEachFileWithItsMarker)
{
    // The "exports" folder does not exist yet, so the run has to create the folder as well as the
    // files.
    const std::string folder = Testing::MakeTempFolder() + "/exports";
    std::ostringstream err;
    const RunOutcome outcome = RunExportLoop(Options(folder, 1, true), err, false);
    EXPECT_EQ(outcome.m_status, 0) << err.str();
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        const std::string text = Testing::ReadFile(DailyExportFile::PathOf(folder, levelClass));
        // The byte order mark comes first and a comment line follows it directly. ReadBlocks is
        // then given the whole text, mark included, and must accept it.
        EXPECT_TRUE(text.starts_with(std::string(DailyExportFile::kByteOrderMark) + "//")) << levelClass;
        EXPECT_NO_THROW(DailyExportFile::ReadBlocks(text, "class " + std::to_string(levelClass)));
    }
    // An existing file is kept as it is.
    const std::string path = DailyExportFile::PathOf(folder, 2);
    // This text has no byte order mark and a first line of its own, so any rewriting by the second
    // run would show in the exact comparison. The stream is a temporary: it is flushed and closed
    // at the end of the statement, before the run opens the file.
    std::ofstream(path, std::ios::binary) << "// mine\n" << DailyExportFile::kMarker;
    RunExportLoop(Options(folder, 1, true), err, false);
    EXPECT_EQ(Testing::ReadFile(path), "// mine\n" + std::string(DailyExportFile::kMarker));
}

TEST(RunCommandTest, RunsTheCandidatesAskedForAndAppendsToEarlierRuns)
{
    const std::string folder = Testing::MakeTempFolder();
    std::ostringstream err;
    const RunOutcome first = RunExportLoop(Options(folder, 400, true), err, false);
    ASSERT_EQ(first.m_status, 0) << err.str();
    EXPECT_EQ(first.m_candidates, 400);
    EXPECT_THAT(err.str(), HasSubstr("run: 400 candidates in "));
    EXPECT_THAT(err.str(), HasSubstr("; stopped after --candidates 400\n"));

    // This run has no init and has to find the files the first one left. Seed 6 keeps it from
    // drawing the first run's candidates again.
    RunOptions again = Options(folder, 400);
    again.m_seed = 6;
    const RunOutcome second = RunExportLoop(again, err, false);
    ASSERT_EQ(second.m_status, 0) << err.str();
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        // Classes count from 1 but the outcome's arrays from 0, so class 5 is read at index 4.
        const size_t c = static_cast<size_t>(levelClass - 1);
        const auto blocks = DailyExportFile::ReadBlocks(Testing::ReadFile(DailyExportFile::PathOf(folder, levelClass)), "f");
        // The file must hold both runs' levels: 30 from the first and 25 from the second would
        // make 55 blocks. It is an ASSERT because the next check indexes into blocks.
        ASSERT_EQ(blocks.size(), static_cast<size_t>(first.m_exported[c] + second.m_exported[c])) << levelClass;
        // Each run numbers its levels from 1.
        if (second.m_exported[c] > 0) {
            // Blocks are read in file order, so after 30 levels of the first run the second run's
            // first level is at index 30. Had the second run exported none, that index would be
            // past the end.
            EXPECT_EQ(blocks[static_cast<size_t>(first.m_exported[c])].m_number, 1);
        }
    }
    // Without this, a run that exported nothing would pass too, since every count above would be
    // 0.
    EXPECT_GT(first.m_exported[0], 20);
}

TEST(RunCommandTest, AnExportFileWithoutItsMarkerStopsTheRunBeforeItsFirstCandidate)
{
    const std::string folder = Testing::MakeTempFolder();
    std::ostringstream err;
    RunExportLoop(Options(folder, 1, true), err, false);
    const std::string path = DailyExportFile::PathOf(folder, 1);
    std::ofstream(path, std::ios::binary) << "// the marker was lost\n";
    // Drops the summary of the run that made the files, so the exact comparison at the end sees
    // only the refused run's line.
    err.str("");
    // Taken after the first run, whose one candidate may already have put a level in this file.
    const std::string other = Testing::ReadFile(DailyExportFile::PathOf(folder, 2));
    const RunOutcome outcome = RunExportLoop(Options(folder, 5000), err, false);
    EXPECT_EQ(outcome.m_status, 2);
    // 5000 candidates were asked for and none was made: the marker is looked for before the loop
    // starts, not when a class 1 level first turns up.
    EXPECT_EQ(outcome.m_candidates, 0);
    EXPECT_EQ(Testing::ReadFile(path), "// the marker was lost\n");
    EXPECT_EQ(Testing::ReadFile(DailyExportFile::PathOf(folder, 2)), other) << "no other class took levels either";
    EXPECT_EQ(err.str(), "run: " + path + ": the export file holds no marker " + std::string(DailyExportFile::kMarker) +
                             "; no candidate was made\n");
}

TEST(RunCommandTest, BadInputGetsOneLineAndStatusTwo)
{
    // This folder exists, so the last two cases are refused for their number and not for the
    // folder.
    const std::string folder = Testing::MakeTempFolder();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"run"}, "run: --out DIR is required: the folder of the five export files\n"},
        {{"run", "--out", folder + "/none"}, "run: " + folder + "/none is not a folder (--init makes it and the export files)\n"},
        {{"run", "--out", folder, "--candidates", "0"}, "run: --candidates \"0\" is not a whole number from 1\n"},
        {{"run", "--out", folder, "--seed", "x"}, "run: --seed \"x\" is not a whole number from 0 to 18446744073709551615\n"},
    };
    for (const Case& c : cases) {
        // These cases go through the built program, because RunExportLoop takes options that are
        // already parsed and never sees the arguments.
        const Testing::ProgramResult refused = Testing::RunProgram(RILLWAY_GEN_BINARY, c.args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, c.err);
    }
    const Testing::ProgramResult help = Testing::RunProgram(RILLWAY_GEN_BINARY, {"run", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--init"));
}

TEST(RunCommandTest, TheProgramRunsTheLoopAndSaysWhatItDid)
{
    const std::string folder = Testing::MakeTempFolder();
    const Testing::ProgramResult run =
        Testing::RunProgram(RILLWAY_GEN_BINARY, {"run", "--init", "--out", folder, "--seed", "3", "--candidates", "50"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Not a terminal here: no progress display, the summary alone.
    EXPECT_THAT(run.err, StartsWith("run: 50 candidates in "));
    // One newline together with the expected start means the summary line is the whole of the
    // error output.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

} // namespace
} // namespace Rillway
