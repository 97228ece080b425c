// rillway-gen build-daily: export blocks become daily records, unplayable ones are left out, malformed files refused.
#include "app/gen/BuildDailyCommand.h"

#include "app/gen/RunCommand.h"
#include "board/RouteSearch.h"
#include "board/WaterWalk.h"
#include "support/RunProgram.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Rillway {
namespace {

using testing::HasSubstr;

using Table = DataSelfGenerate::Table;

// Blank cells but the ones given, row by row from the top-left corner.
Table Level(std::initializer_list<const char*> pCodes)
{
    Table table;
    for (auto& row : table)
        row.fill("-1,0,0,0");
    size_t i = 0;
    for (const char* code : pCodes) {
        table[i / 6][i % 6] = code;
        ++i;
    }
    return table;
}

// The source faces right, the straight stands up: one tap lets the water through.
// Or two elbows down to the sink, five taps away.
const Table kOneTap = Level({"5,0,4,0", "1,0,2,0", "6,1,0,0"});
const Table kTurns = Level({"5,0,4,0", "2,0,1,0", "-1,0,0,0", "-1,0,0,0", "-1,0,0,0", "-1,0,0,0", "6,1,0,0", "2,0,1,0"});
const Table kAlreadyWon = Level({"5,0,4,0", "1,0,1,0", "6,1,0,0"});
// A route only through (1,1) and (1,2) in both states, which the game never takes.
const Table kSolverOnly = Level({"6,1,0,0", "4,0,1,0", "4,0,1,0", "2,0,1,0", "-1,0,0,0", "-1,0,0,0",
                                 "1,0,1,0", "4,0,1,0", "4,0,1,0", "1,0,1,0", "-1,0,0,0", "-1,0,0,0",
                                 "4,0,1,0", "4,0,1,0", "4,0,1,0", "4,0,1,0", "-1,0,0,0", "-1,0,0,0",
                                 "2,0,1,0", "5,0,2,0", "4,0,1,0", "4,0,1,0"});

std::string ExportText(const std::vector<Table>& pLevels)
{
    std::string content = DailyExportFile::InitialContent(1);
    for (size_t i = 0; i < pLevels.size(); ++i) {
        const size_t at = content.find(DailyExportFile::kMarker);
        content.replace(at, DailyExportFile::kMarker.size(), DailyExportFile::LevelBlock(pLevels[i], static_cast<int>(i) + 1));
    }
    return DailyExportFile::WrittenText(content);
}

std::array<DailyExportInput, 5> Inputs(const std::vector<Table>& pFirst)
{
    std::array<DailyExportInput, 5> inputs;
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        DailyExportInput& input = inputs[static_cast<size_t>(levelClass - 1)];
        input.m_name = DailyExportFile::FileName(levelClass);
        input.m_text = ExportText(levelClass == 1 ? pFirst : std::vector<Table>{kOneTap});
    }
    return inputs;
}

std::string ReadFile(const std::string& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BuildDailyCommandTest, ACodesKindAndRotationBecomeTheTemplateAndState)
{
    struct Case {
        const char* code;
        int32_t plumbID, rotate;
    };
    const std::vector<Case> cases = {
        {"1,0,1,0", 1, 0}, {"1,0,2,0", 1, 1}, {"2,0,2,0", 2, 1}, {"4,0,2,0", 4, 1}, {"5,0,4,0", 5, 3},
        // A crossing's four codes fold onto its two states; the sink keeps state 0.
        {"3,0,1,0", 3, 0}, {"3,0,2,0", 3, 1}, {"3,0,3,0", 3, 0}, {"3,0,4,0", 3, 1}, {"6,1,0,0", 6, 0},
        {"-1,0,0,0", 0, 0},
    };
    DailyExportFile::Block block;
    block.m_cells = kOneTap;
    // The cases go after the source, the straight and the sink, one a cell.
    for (size_t i = 0; i < cases.size(); ++i)
        block.m_cells[(i + 3) / 6][(i + 3) % 6] = cases[i].code;
    block.m_cells[7][5] = "-1,0,0,0";
    // The cases hold the level's one source and one sink.
    block.m_cells[0][0] = "1,0,1,0";
    block.m_cells[0][2] = "1,0,1,0";
    const LevelDataInfo level = DailyLevelFromBlock(block, 4, 17, "f: block 1");
    EXPECT_EQ(level.levelID, "Daily4Day17");
    EXPECT_EQ(level.rowCount, 8);
    EXPECT_EQ(level.columnCount, 6);
    EXPECT_FALSE(level.isSheet4X6);
    ASSERT_EQ(level.nodeDataInfo.size(), 48u);
    EXPECT_EQ(level.nodeDataInfo[13].nodeID, "2x1");
    for (size_t i = 0; i < cases.size(); ++i) {
        const NodeDataInfo& node = level.nodeDataInfo[i + 3];
        EXPECT_EQ(node.plumbID, cases[i].plumbID) << cases[i].code;
        EXPECT_EQ(node.rotate, cases[i].rotate) << cases[i].code;
    }
}

TEST(BuildDailyCommandTest, LevelsTheGameCannotPlayAreLeftOutAndTheDaysCloseUp)
{
    const DailyCatalogue catalogue = BuildDailyCatalogue(Inputs({kSolverOnly, kOneTap, kAlreadyWon, kTurns}), 0);
    ASSERT_EQ(catalogue.m_data.challengeLevel.size(), 5u);
    const ChallengeLevel& first = catalogue.m_data.challengeLevel[0];
    EXPECT_EQ(first.challengeID, "Challenge1");
    ASSERT_EQ(first.levelDataInfo.size(), 2u);
    EXPECT_EQ(first.levelDataInfo[0].levelID, "Daily1Day1");
    EXPECT_EQ(first.levelDataInfo[1].levelID, "Daily1Day2");
    EXPECT_EQ(first.levelDataInfo[0].nodeDataInfo[1].rotate, 1);
    EXPECT_EQ(first.levelDataInfo[1].nodeDataInfo[1].plumbID, 2);
    EXPECT_EQ(catalogue.m_skipped,
              "build-daily: left out DailyChallengeLevel1.cs: block 1: the game's own route search finds no route\n"
              "build-daily: left out DailyChallengeLevel1.cs: block 3: the water already reaches the sink before the first tap\n");
    EXPECT_EQ(catalogue.m_data.challengeLevel[4].challengeID, "Challenge5");
    EXPECT_TRUE(ValidateLevelDailyData(catalogue.m_data).empty());

    const DailyCatalogue limited = BuildDailyCatalogue(Inputs({kOneTap, kTurns, kOneTap}), 2);
    EXPECT_EQ(limited.m_data.challengeLevel[0].levelDataInfo.size(), 2u);
}

TEST(BuildDailyCommandTest, AMalformedFileIsNamedWithItsBlock)
{
    Table badKind = kOneTap;
    badKind[0][3] = "9,0,1,0";
    Table twoSources = kOneTap;
    twoSources[1][0] = "5,0,1,0";
    struct Case {
        const char* what;
        std::optional<std::string> text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unreadable", std::nullopt, "DailyChallengeLevel1.cs: cannot be read"},
        {"no marker", "// nothing\n", "DailyChallengeLevel1.cs: holds no marker " + std::string(DailyExportFile::kMarker)},
        {"a kind that is none", ExportText({kOneTap, badKind}),
         "DailyChallengeLevel1.cs: block 2: cell 0x3: \"9,0,1,0\": kind 9 is not a piece kind (1 to 6, or -1 for an empty cell)"},
        {"two sources", ExportText({twoSources}), "DailyChallengeLevel1.cs: block 1: 2 sources (0x0, 1x0); a level holds exactly one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<DailyExportInput, 5> inputs = Inputs({kOneTap});
        inputs[0].m_text = c.text;
        try {
            BuildDailyCatalogue(inputs, 0);
            ADD_FAILURE() << "built without complaint";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(BuildDailyCommandTest, TheCatalogueOfARunHoldsEveryClassInOrderAndTheGameCanPlayIt)
{
    const std::string folder = Testing::MakeTempFolder();
    std::ostringstream err;
    RunOptions options;
    options.m_out = folder;
    options.m_seed = 8;
    options.m_candidates = 700;
    options.m_init = true;
    ASSERT_EQ(RunExportLoop(options, err, false).m_status, 0) << err.str();

    const std::string out = folder + "/LevelDailyData.json";
    const Testing::ProgramResult build = Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-daily", "--from", folder, "--out", out});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_THAT(build.err, HasSubstr("build-daily: wrote " + out + ": 5 challenges of "));
    const LevelDailyData data = LoadLevelDailyData(out);
    EXPECT_TRUE(ValidateLevelDailyData(data).empty());
    ASSERT_EQ(data.challengeLevel.size(), 5u);
    RouteSearch search;
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        const auto blocks = DailyExportFile::ReadBlocks(ReadFile(DailyExportFile::PathOf(folder, levelClass)), "f");
        const auto& days = data.challengeLevel[static_cast<size_t>(levelClass - 1)].levelDataInfo;
        ASSERT_FALSE(days.empty()) << levelClass;
        EXPECT_LE(days.size(), blocks.size());
        EXPECT_GE(days.size() + 2, blocks.size()) << "more left out than a run of this size should have";
        // Day 1 is the first block that the game can play.
        const auto first = std::find_if(blocks.begin(), blocks.end(), [&](const DailyExportFile::Block& pBlock) {
            return DailyLevelFromBlock(pBlock, levelClass, 1, "f").nodeDataInfo == days[0].nodeDataInfo;
        });
        EXPECT_NE(first, blocks.end()) << levelClass;
        for (const LevelDataInfo& day : days) {
            const SearchBoard board = SearchBoardFromLevel(day, false);
            EXPECT_TRUE(search.Run(board).m_found) << day.levelID;
            EXPECT_FALSE(WaterWalk(board).IsWin()) << day.levelID;
        }
    }
}

TEST(BuildDailyCommandTest, TheProgramRefusesBadInputAndTooFewDays)
{
    const std::string folder = Testing::MakeTempFolder();
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        std::ofstream(DailyExportFile::PathOf(folder, levelClass), std::ios::binary) << ExportText({kOneTap, kTurns});
    const std::string out = folder + "/out.json";
    std::ofstream(out) << "old";
    const std::string pipe = folder + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"build-daily", "--out", out}, 2, "build-daily: --from DIR is required\n"},
        {{"build-daily", "--from", folder}, 2, "build-daily: --out FILE is required\n"},
        {{"build-daily", "--from", folder + "/none", "--out", out}, 2,
         "build-daily: " + folder + "/none/DailyChallengeLevel1.cs: cannot be read: no such file or directory\n"},
        {{"build-daily", "--from", folder, "--out", out, "--days", "3"}, 1,
         "build-daily: " + folder + "/DailyChallengeLevel1.cs holds 2 levels the game can play, not the 3 asked for; nothing was written\n"},
        {{"build-daily", "--from", folder, "--out", out, "--days", "none"}, 2, "build-daily: --days \"none\" is not a whole number from 1\n"},
        // As a device node would be: refused, not replaced by a regular file.
        {{"build-daily", "--from", folder, "--out", pipe}, 2,
         "build-daily: " + pipe + ": cannot be written: it is a FIFO, not a regular file\n"},
    };
    for (const Case& c : cases) {
        const Testing::ProgramResult refused = Testing::RunProgram(RILLWAY_GEN_BINARY, c.args);
        EXPECT_EQ(refused.status, c.status) << c.err;
        EXPECT_EQ(refused.err, c.err);
        EXPECT_EQ(ReadFile(out), "old");
        EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    }
    const Testing::ProgramResult one = Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-daily", "--from", folder, "--out", out, "--days", "1"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err, "build-daily: wrote " + out + ": 5 challenges of 1, 1, 1, 1, 1 days (challenge k from DailyChallengeLevelk.cs)\n");
    EXPECT_EQ(LoadLevelDailyData(out).challengeLevel[2].levelDataInfo.size(), 1u);
}

} // namespace
} // namespace Rillway
