// rillway-gen build-daily: export blocks become daily records, unplayable or misfiled ones are left out, malformed files refused.
#include "app/gen/BuildDailyCommand.h"

#include "app/gen/RunCommand.h"
#include "app/gen/SolveCommand.h"
#include "board/PumpTemplateIndex.h"
#include "board/RouteSearch.h"
#include "board/TestPictures.h"
#include "board/WaterWalk.h"
#include "support/ClassPictures.h"
#include "support/ReadFile.h"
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
    // Starting from blank cells lets a caller give just the top of the board; the rest stays
    // empty.
    Table table;
    for (auto& row : table)
        row.fill("-1,0,0,0");
    size_t i = 0;
    for (const char* code : pCodes) {
        // Six codes make a row, so the seventh (index 6) goes to row 1, column 0. The table has 48
        // cells, so a list must not be longer than that.
        table[i / 6][i % 6] = code;
        ++i;
    }
    return table;
}

// The source faces right, the straight stands up: one tap lets the water through.
const Table kOneTap = Level({"5,0,4,0", "1,0,2,0", "6,1,0,0"});
// Differs from kOneTap in the straight alone: code 1 instead of 2 is state 0, which lies along the
// row, so the water is through before a tap.
const Table kAlreadyWon = Level({"5,0,4,0", "1,0,1,0", "6,1,0,0"});
// A route only through (1,1) and (1,2) in both states, which the game never takes.
const Table kSolverOnly = Level({"6,1,0,0", "4,0,1,0", "4,0,1,0", "2,0,1,0", "-1,0,0,0", "-1,0,0,0",
                                 "1,0,1,0", "4,0,1,0", "4,0,1,0", "1,0,1,0", "-1,0,0,0", "-1,0,0,0",
                                 "4,0,1,0", "4,0,1,0", "4,0,1,0", "4,0,1,0", "-1,0,0,0", "-1,0,0,0",
                                 "2,0,1,0", "5,0,2,0", "4,0,1,0", "4,0,1,0"});

// A picture's cells as the solver writes them: K,F,R,X with R the state + 1.
Table TableOf(std::string_view pPicture)
{
    // The board is given the table's full size, so the loops below set each of its 48 cells and
    // none keeps an empty string.
    const SearchBoard board = Test::BoardFromPicture(pPicture, DataSelfGenerate::kRows, DataSelfGenerate::kColumns);
    Table table;
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t column = 0; column < board.Columns(); ++column) {
            std::string& code = table[static_cast<size_t>(row)][static_cast<size_t>(column)];
            // No value means an empty cell. The sink is written with a fixed code instead of its
            // state plus one, as the solver's format has it.
            const std::optional<SearchCell> cell = board.At({row, column});
            if (!cell)
                code = "-1,0,0,0";
            else if (cell->m_type == PumpType::EndPump)
                code = "6,1,0,0";
            else
                code = std::to_string(PlumbIDOf(cell->m_type)) + ",0," + std::to_string(cell->m_currRotateState + 1) + ",0";
        }
    }
    return table;
}

// Entry k - 1 is a level that belongs in class k. The tests below see routes of 10, 13 and 19
// pieces for entries 0, 1 and 3, the shortest their classes take.
const std::array<Table, 5> kClassLevels = {
    TableOf(Testing::kClassLowEnds[0]), TableOf(Testing::kClassLowEnds[1]), TableOf(Testing::kClassLowEnds[2]),
    TableOf(Testing::kClassLowEnds[3]), TableOf(Testing::kClassLowEnds[4]),
};

// The same level with its first straight already along the route: another day's board.
Table WithFirstStraightTurned(Table pLevel)
{
    // The level is passed by value, so the original keeps its straight in state 1. The route's
    // pieces stay the same and with them the class, which lets one file hold two different levels
    // of its class.
    pLevel[0][1] = "1,0,1,0";
    return pLevel;
}

// The solver and the game choose different routes on this board: 18 pieces, class 3, against 26
// pieces, class 5.
const Table kSolverClass3GameClass5 = TableOf(Testing::kSolverClass3GameClass5);

std::string ExportText(const std::vector<Table>& pLevels)
{
    // The same starting text serves for all five classes here: a level's class comes from the file
    // it is in, not from this header.
    std::string content = DailyExportFile::InitialContent(1);
    for (size_t i = 0; i < pLevels.size(); ++i) {
        const size_t at = content.find(DailyExportFile::kMarker);
        // The block takes the marker's place and has to bring a marker of its own. Without one the
        // next find would give npos and replace would throw.
        content.replace(at, DailyExportFile::kMarker.size(), DailyExportFile::LevelBlock(pLevels[i], static_cast<int>(i) + 1));
    }
    return DailyExportFile::WrittenText(content);
}

// File k holds pLevels[k - 1], or its class's level where none is given.
std::array<DailyExportInput, 5> Inputs(const std::array<std::vector<Table>, 5>& pLevels)
{
    // An empty list means the class's own level, not a file without blocks, so a test can fill in
    // just the files it is about and leave the others valid.
    std::array<DailyExportInput, 5> inputs;
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        const size_t index = static_cast<size_t>(levelClass - 1);
        inputs[index].m_name = DailyExportFile::FileName(levelClass);
        inputs[index].m_text = ExportText(pLevels[index].empty() ? std::vector<Table>{kClassLevels[index]} : pLevels[index]);
    }
    return inputs;
}

TEST(BuildDailyCommandTest, ACodesKindAndRotationBecomeTheTemplateAndState)
{
    struct Case {
        const char* code;
        int32_t plumbID, rotate;
    };
    // The state is the code's third number less one: "5,0,4,0" becomes state 3. For a crossing it
    // is then taken modulo 2, so code 3 (state 2) becomes 0 and code 4 (state 3) becomes 1.
    const std::vector<Case> cases = {
        {"1,0,1,0", 1, 0}, {"1,0,2,0", 1, 1}, {"2,0,2,0", 2, 1}, {"4,0,2,0", 4, 1}, {"5,0,4,0", 5, 3},
        // A crossing's four codes fold onto its two states; the sink keeps state 0.
        {"3,0,1,0", 3, 0}, {"3,0,2,0", 3, 1}, {"3,0,3,0", 3, 0}, {"3,0,4,0", 3, 1}, {"6,1,0,0", 6, 0},
        {"-1,0,0,0", 0, 0},
    };
    // The eleven cases are packed into one block, because a level is converted as a whole and must
    // hold exactly one source and one sink.
    DailyExportFile::Block block;
    block.m_cells = kOneTap;
    // The cases go after the source, the straight and the sink, one a cell.
    for (size_t i = 0; i < cases.size(); ++i)
        block.m_cells[(i + 3) / 6][(i + 3) % 6] = cases[i].code;
    block.m_cells[7][5] = "-1,0,0,0";
    // The cases hold the level's one source and one sink.
    block.m_cells[0][0] = "1,0,1,0";
    // The source and sink that came with kOneTap have become straights; with the cases' own pair
    // there would be two of each, and the block would be refused.
    block.m_cells[0][2] = "1,0,1,0";
    // 4 is the class and 17 the day, and both go into the level's ID.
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
    // Blocks 1 and 3 of file 1 cannot be played, blocks 2 and 4 can. The days are counted over the
    // kept blocks, so block 2 becomes day 1 and block 4 day 2.
    const Table second = WithFirstStraightTurned(kClassLevels[0]);
    const DailyCatalogue catalogue =
        BuildDailyCatalogue(Inputs({{{kSolverOnly, kClassLevels[0], kAlreadyWon, second}}}), 0);
    ASSERT_EQ(catalogue.m_data.challengeLevel.size(), 5u);
    const ChallengeLevel& first = catalogue.m_data.challengeLevel[0];
    EXPECT_EQ(first.challengeID, "Challenge1");
    ASSERT_EQ(first.levelDataInfo.size(), 2u);
    EXPECT_EQ(first.levelDataInfo[0].levelID, "Daily1Day1");
    EXPECT_EQ(first.levelDataInfo[1].levelID, "Daily1Day2");
    // The first straight tells the two days apart: state 1 in the level itself, state 0 in the
    // turned one, so the order of the file is kept.
    EXPECT_EQ(first.levelDataInfo[0].nodeDataInfo[1].rotate, 1);
    EXPECT_EQ(first.levelDataInfo[1].nodeDataInfo[1].rotate, 0);
    // The report gives the block's number in its file, not a day, so the level can be found there.
    // The total comes last, with the blocks of another class counted apart: neither of these two
    // is one.
    EXPECT_EQ(catalogue.m_skipped,
              "build-daily: left out DailyChallengeLevel1.cs: block 1: the game's own route search finds no route\n"
              "build-daily: left out DailyChallengeLevel1.cs: block 3: the water already reaches the sink before the first tap\n"
              "build-daily: left out 2 blocks, 0 of them for the class of the game's route\n");
    EXPECT_EQ(catalogue.m_data.challengeLevel[4].challengeID, "Challenge5");
    EXPECT_TRUE(ValidateLevelDailyData(catalogue.m_data).empty());

    // A limit of 0, as above, takes each playable level; 2 stops after two. The third block is not
    // reported, since it is past the limit and not unfit.
    const DailyCatalogue limited = BuildDailyCatalogue(Inputs({{{kClassLevels[0], second, kClassLevels[0]}}}), 2);
    // The other four files hold one level each and the limit is still accepted: here it is a
    // maximum, and the program itself checks that there are enough days.
    EXPECT_EQ(limited.m_data.challengeLevel[0].levelDataInfo.size(), 2u);
    EXPECT_EQ(limited.m_skipped, "");
}

TEST(BuildDailyCommandTest, ABlockIsFiledByTheClassOfTheGamesRoute)
{
    // The solver filed this board in class 3; the player would play a route of 26 pieces.
    const SolveOutcome solver = RunSolve("solver", DataSelfGenerate::LevelText(kSolverClass3GameClass5), "level");
    EXPECT_THAT(solver.m_out, HasSubstr("\"routePieces\":18,\"difficultyClass\":3"));
    const SolveOutcome game = RunSolve("game", DataSelfGenerate::LevelText(kSolverClass3GameClass5), "level");
    EXPECT_THAT(game.m_out, HasSubstr("\"routePieces\":26,\"difficultyClass\":5"));

    // Each class at its low end and at the one below: 9 pieces are no class, 12 still class 1.
    const Table nine = TableOf(Testing::kNinePieces);
    const Table twelve = TableOf(Testing::kTwelvePieces);
    // Eleven levels go in and five come out again, each for a route of another class. File 3 holds
    // the disagreeing board between two good ones, so its days have to close up over the gap.
    std::array<std::vector<Table>, 5> levels;
    levels[0] = {nine, twelve, kClassLevels[1]};
    levels[1] = {kClassLevels[0], kClassLevels[1]};
    levels[2] = {kClassLevels[2], kSolverClass3GameClass5, WithFirstStraightTurned(kClassLevels[2])};
    levels[3] = {kClassLevels[3]};
    levels[4] = {kClassLevels[3], kClassLevels[4]};
    const DailyCatalogue catalogue = BuildDailyCatalogue(Inputs(levels), 0);
    // A route of 9 pieces is reported as no class, while 12 pieces, the top of class 1, is kept
    // and so does not appear. The lines follow the files and then the blocks.
    EXPECT_EQ(catalogue.m_skipped,
              "build-daily: left out DailyChallengeLevel1.cs: block 1: the game's route has 9 pieces (no class), not class 1\n"
              "build-daily: left out DailyChallengeLevel1.cs: block 3: the game's route has 13 pieces (class 2), not class 1\n"
              "build-daily: left out DailyChallengeLevel2.cs: block 1: the game's route has 10 pieces (class 1), not class 2\n"
              "build-daily: left out DailyChallengeLevel3.cs: block 2: the game's route has 26 pieces (class 5), not class 3\n"
              "build-daily: left out DailyChallengeLevel5.cs: block 1: the game's route has 19 pieces (class 4), not class 5\n"
              "build-daily: left out 5 blocks, 5 of them for the class of the game's route\n");
    // The levels kept per file: 1 of 3, 1 of 2, 2 of 3, 1 of 1 and 1 of 2.
    const std::vector<size_t> days = {1, 1, 2, 1, 1};
    RouteSearch search;
    for (size_t c = 0; c < 5; ++c) {
        const std::vector<LevelDataInfo>& kept = catalogue.m_data.challengeLevel[c].levelDataInfo;
        EXPECT_EQ(kept.size(), days[c]) << "challenge " << c + 1;
        // The class is worked out again from the finished level, so this also shows that turning a
        // block into a level did not change its route.
        for (const LevelDataInfo& day : kept)
            EXPECT_EQ(DifficultyClassOf(search.Run(SearchBoardFromLevel(day, false)).m_winPumpsCount), static_cast<int32_t>(c + 1))
                << day.levelID;
    }
}

TEST(BuildDailyCommandTest, AMalformedFileIsNamedWithItsBlock)
{
    // Both bad levels start from kOneTap, whose route has three pieces and so no class. A
    // malformed block still ends the build with an error instead of being listed as left out.
    Table badKind = kOneTap;
    badKind[0][3] = "9,0,1,0";
    Table twoSources = kOneTap;
    twoSources[1][0] = "5,0,1,0";
    struct Case {
        const char* what;
        std::optional<std::string> text;
        std::string message;
    };
    // Cells are named row x column from 0, blocks from 1. The bad kind sits in the second block,
    // so the message has to count past a good one.
    const std::vector<Case> cases = {
        {"unreadable", std::nullopt, "DailyChallengeLevel1.cs: cannot be read"},
        {"no marker", "// nothing\n", "DailyChallengeLevel1.cs: holds no marker " + std::string(DailyExportFile::kMarker)},
        {"a kind that is none", ExportText({kClassLevels[0], badKind}),
         "DailyChallengeLevel1.cs: block 2: cell 0x3: \"9,0,1,0\": kind 9 is not a piece kind (1 to 6, or -1 for an empty cell)"},
        {"two sources", ExportText({twoSources}), "DailyChallengeLevel1.cs: block 1: 2 sources (0x0, 1x0); a level holds exactly one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The other four files stay valid, so an error can come from the first one alone.
        std::array<DailyExportInput, 5> inputs = Inputs({});
        inputs[0].m_text = c.text;
        try {
            BuildDailyCatalogue(inputs, 0);
            // Reached when nothing was thrown. The text of the error is compared below, which is
            // why this is a try block and not EXPECT_THROW; an exception of another kind would
            // fail the test by itself.
            ADD_FAILURE() << "built without complaint";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(BuildDailyCommandTest, TheCatalogueOfARunHoldsEveryClassInOrderAndTheGameCanPlayIt)
{
    const std::string folder = Testing::MakeTempFolder();
    // The exporter runs inside this process and build-daily as a program of its own, so the export
    // files on disk are all that passes between them.
    std::ostringstream err;
    RunOptions options;
    options.m_out = folder;
    options.m_seed = 8;
    // The fixed seed makes the 700 candidates repeatable; they have to be enough for a playable
    // level in each of the five classes, which is asserted below.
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
        const auto blocks = DailyExportFile::ReadBlocks(Testing::ReadFile(DailyExportFile::PathOf(folder, levelClass)), "f");
        const auto& days = data.challengeLevel[static_cast<size_t>(levelClass - 1)].levelDataInfo;
        ASSERT_FALSE(days.empty()) << levelClass;
        EXPECT_LE(days.size(), blocks.size());
        // At most two blocks of a file may be left out: from ten blocks at least eight days have
        // to come.
        EXPECT_GE(days.size() + 2, blocks.size()) << "more left out than a run of this size should have";
        // Day 1 is the first block that the game can play.
        const auto first = std::find_if(blocks.begin(), blocks.end(), [&](const DailyExportFile::Block& pBlock) {
            return DailyLevelFromBlock(pBlock, levelClass, 1, "f").nodeDataInfo == days[0].nodeDataInfo;
        });
        EXPECT_NE(first, blocks.end()) << levelClass;
        for (const LevelDataInfo& day : days) {
            const SearchBoard board = SearchBoardFromLevel(day, false);
            // Each day has to meet the conditions for being kept: the game's search finds a route,
            // the route's class is the file's, and the water does not reach the sink before a tap.
            const TargetRoute route = search.Run(board);
            EXPECT_TRUE(route.m_found) << day.levelID;
            EXPECT_EQ(DifficultyClassOf(route.m_winPumpsCount), levelClass) << day.levelID;
            EXPECT_FALSE(WaterWalk(board).IsWin()) << day.levelID;
        }
    }
}

TEST(BuildDailyCommandTest, TheProgramRefusesBadInputAndTooFewDays)
{
    const std::string folder = Testing::MakeTempFolder();
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        const Table& level = kClassLevels[static_cast<size_t>(levelClass - 1)];
        // Two levels of its class in each file: enough for --days 1, too few for --days 3.
        std::ofstream(DailyExportFile::PathOf(folder, levelClass), std::ios::binary)
            << ExportText({level, WithFirstStraightTurned(level)});
    }
    const std::string out = folder + "/out.json";
    // The output exists beforehand with known text, so a refused run that wrote to it or emptied
    // it would show.
    std::ofstream(out) << "old";
    const std::string pipe = folder + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Status 2 is for arguments or files that cannot be used, status 1 for good input that holds
    // too few levels. The one with too few levels also says that nothing was written.
    const std::vector<Case> cases = {
        {{"build-daily", "--out", out}, 2, "build-daily: --from DIR is required\n"},
        {{"build-daily", "--from", folder}, 2, "build-daily: --out FILE is required\n"},
        {{"build-daily", "--from", folder + "/none", "--out", out}, 2,
         "build-daily: " + folder + "/none/DailyChallengeLevel1.cs: cannot be read: no such file or directory\n"},
        {{"build-daily", "--from", folder, "--out", out, "--days", "3"}, 1,
         "build-daily: " + folder + "/DailyChallengeLevel1.cs holds 2 levels of its class that the game can play, not the 3 asked for; "
         "nothing was written\n"},
        {{"build-daily", "--from", folder, "--out", out, "--days", "none"}, 2, "build-daily: --days \"none\" is not a whole number from 1\n"},
        // As a device node would be: refused, not replaced by a regular file.
        {{"build-daily", "--from", folder, "--out", pipe}, 2,
         "build-daily: " + pipe + ": cannot be written: it is a FIFO, not a regular file\n"},
    };
    for (const Case& c : cases) {
        const Testing::ProgramResult refused = Testing::RunProgram(RILLWAY_GEN_BINARY, c.args);
        EXPECT_EQ(refused.status, c.status) << c.err;
        EXPECT_EQ(refused.err, c.err);
        EXPECT_EQ(Testing::ReadFile(out), "old");
        // This asks for the type alone; opening the pipe to read it would wait for a writer.
        EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    }
    // The same folder and output now succeed, so the refusals above came from the arguments. The
    // old text is replaced, and of the two levels in file 3 the first is taken.
    const Testing::ProgramResult one = Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-daily", "--from", folder, "--out", out, "--days", "1"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err, "build-daily: wrote " + out + ": 5 challenges of 1, 1, 1, 1, 1 days (challenge k from DailyChallengeLevelk.cs)\n");
    EXPECT_EQ(LoadLevelDailyData(out).challengeLevel[2].levelDataInfo.size(), 1u);
}

TEST(BuildDailyCommandTest, TheProgramNamesAndCountsTheBlocksOfAnotherClass)
{
    const std::string folder = Testing::MakeTempFolder();
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        std::vector<Table> levels = {kClassLevels[static_cast<size_t>(levelClass - 1)]};
        if (levelClass == 3)
            levels.insert(levels.begin(), {kSolverClass3GameClass5, kSolverOnly});
        std::ofstream(DailyExportFile::PathOf(folder, levelClass), std::ios::binary) << ExportText(levels);
    }
    const std::string out = folder + "/LevelDailyData.json";
    const Testing::ProgramResult built = Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-daily", "--from", folder, "--out", out});
    EXPECT_EQ(built.status, 0) << built.err;
    const std::string file3 = DailyExportFile::PathOf(folder, 3);
    // Two blocks are left out but one counts as another class: block 2 has no route in the game,
    // so it has no class to differ in. The program names files by their path, where the tests
    // above gave bare names.
    EXPECT_EQ(built.err, "build-daily: left out " + file3 + ": block 1: the game's route has 26 pieces (class 5), not class 3\n"
                         "build-daily: left out " + file3 + ": block 2: the game's own route search finds no route\n"
                         "build-daily: left out 2 blocks, 1 of them for the class of the game's route\n"
                         "build-daily: wrote " + out + ": 5 challenges of 1, 1, 1, 1, 1 days (challenge k from DailyChallengeLevelk.cs)\n");
    // What build-daily wrote, validate passes.
    const Testing::ProgramResult validated = Testing::RunProgram(RILLWAY_GEN_BINARY, {"validate", out});
    EXPECT_EQ(validated.status, 0) << validated.err;
}

} // namespace
} // namespace Rillway
