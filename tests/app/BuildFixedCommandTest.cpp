// rillway-gen build-fixed: reproducible, the tutorial first, a rising curve, no copies, every level playable.
#include "app/gen/BuildFixedCommand.h"
#include "app/gen/ValidateCommand.h"
#include "board/TestPictures.h"
#include "board/LevelCatalogue.h"
#include "board/RouteSearch.h"
#include "board/WaterWalk.h"
#include "platform/Resources.h"
#include "support/ReadFile.h"
#include "support/RunProgram.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::PictureOf;

// The seed of the command in data/README.md that made data/LevelData.json.
constexpr uint64_t kShippedSeed = 1;

// Built on the first call and kept for the rest of the process, so the tests share one full build
// instead of repeating it. The returned reference stays valid because the catalogue is a
// function-local static.
const FixedCatalogue& Shipped()
{
    static const FixedCatalogue catalogue = BuildFixedCatalogue(kShippedSeed, kFixedLevelCount);
    return catalogue;
}

// Reads the levels back out of the generated text, so the level checks below see what a reader of
// the file would get, not the builder's own state. It calls Shipped(), which makes the order in
// which tests run irrelevant.
const LevelData& ShippedLevels()
{
    static const LevelData levels = ParseLevelData(Shipped().m_text, "build-fixed");
    return levels;
}

// Takes its argument by value, so sorting leaves the caller's list in its own order. For an even
// count it picks the upper of the two middle values: {1, 2, 3, 4} gives index 2, which is 3, and a
// chapter of 16 levels gives the ninth smallest. The list must not be empty.
int32_t Median(std::vector<int32_t> pValues)
{
    std::sort(pValues.begin(), pValues.end());
    return pValues[pValues.size() / 2];
}

TEST(BuildFixedCommandTest, TheSeedAloneDecidesTheBytes)
{
    // A fresh build is compared with the cached one, so state carried over from an earlier build
    // in the same process would show up as a difference.
    EXPECT_EQ(BuildFixedCatalogue(kShippedSeed, kFixedLevelCount).m_text, Shipped().m_text);
    // A shorter catalogue is the start of the longer one, so --count only cuts.
    const LevelData first20 = ParseLevelData(BuildFixedCatalogue(kShippedSeed, 20).m_text, "short");
    // This has to stop the test on failure: the three-iterator std::equal below reads as many
    // shipped levels as first20 holds, and later lines use its entries 0 and 1.
    ASSERT_EQ(first20.levelDataInfo.size(), 20u);
    EXPECT_TRUE(std::equal(first20.levelDataInfo.begin(), first20.levelDataInfo.end(), ShippedLevels().levelDataInfo.begin()));

    const LevelData other = ParseLevelData(BuildFixedCatalogue(kShippedSeed + 1, 20).m_text, "other");
    EXPECT_EQ(other.levelDataInfo.front(), first20.levelDataInfo.front()) << "the tutorial does not depend on the seed";
    // Index 1 is the level right after the tutorial, the first one that has to change with the
    // seed.
    EXPECT_NE(other.levelDataInfo[1], first20.levelDataInfo[1]);
}

TEST(BuildFixedCommandTest, TheShippedCatalogueIsWhatTheDocumentedCommandMakes)
{
    // The match is byte for byte, whitespace included. Comparing inside EXPECT_TRUE keeps a
    // failure down to the message below, where EXPECT_EQ would print the texts themselves.
    EXPECT_TRUE(Testing::ReadFile(Resources::PathOf("Data/LevelData")) == Shipped().m_text)
        << "data/LevelData.json differs from build-fixed --seed " << kShippedSeed << "; rebuild it with the command in data/README.md";
    // One record header a line, one cell a line, so that a review reads which cells changed.
    EXPECT_THAT(Shipped().m_text,
                testing::StartsWith("{\"levelDataInfo\": [\n"
                                    "  {\"levelID\": \"Fixed1\", \"columnCount\": 4, \"rowCount\": 6, \"isSheet4X6\": true, "
                                    "\"isActive\": true, \"nodeDataInfo\": [\n"
                                    "      {\"nodeID\": \"0x0\", \"plumbID\": 0, \"rotate\": 0},\n"));
    // The last rotation is taken from the parsed levels, so this pins the closing brackets and the
    // final newline without hard-coding a value that comes from the seed.
    EXPECT_THAT(Shipped().m_text, testing::EndsWith("\"rotate\": " +
                                                    std::to_string(ShippedLevels().levelDataInfo.back().nodeDataInfo.back().rotate) +
                                                    "}\n  ]}\n]}\n"));
}

TEST(BuildFixedCommandTest, LevelOneIsTheHandMadeTutorial)
{
    const LevelDataInfo& level = ShippedLevels().levelDataInfo.at(0);
    EXPECT_EQ(level.levelID, "Fixed1");
    EXPECT_TRUE(level.isSheet4X6);
    EXPECT_EQ(level.rowCount, 6);
    EXPECT_EQ(level.columnCount, 4);
    ASSERT_EQ(level.nodeDataInfo.size(), 24u);
    // Nodes are stored row by row, four to a row: index 9 must be row 9 / 4 = 2, column 9 % 4 = 1.
    for (size_t i = 0; i < level.nodeDataInfo.size(); ++i)
        EXPECT_EQ(level.nodeDataInfo[i].nodeID, NodeID(static_cast<int32_t>(i / 4), static_cast<int32_t>(i % 4)));
    // The water's way is row 2, from S> to E. The I1 at row 2, column 1 is the one piece on it
    // that is out of line; the pieces in rows 1 and 3 are not on the route.
    const SearchBoard tutorial = BoardFromPicture(R"(.  .  .  .
                                                     .  L1 I0 .
                                                     S> I1 I0 E
                                                     .  I1 L3 .
                                                     .  .  .  .
                                                     .  .  .  .)");
    // Compared as pictures: a blank node and a cell drawn "." both read as no piece.
    EXPECT_EQ(PictureOf(SearchBoardFromLevel(level)), PictureOf(tutorial));

    // Route source, straight, straight, sink; one tap on the first straight wins.
    const TargetRoute route = RouteSearch().Run(tutorial);
    EXPECT_EQ(route.m_route, (std::vector<BoardCell>{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(route.m_standareClicks, 1);
    // The tap is made on a copy, so the two walks below compare the same board before and after
    // that single change.
    SearchBoard tapped = tutorial;
    tapped.Set({2, 1}, SearchCell{PumpType::SingleLine, 0});
    EXPECT_FALSE(WaterWalk(tutorial).m_reachedSink);
    EXPECT_TRUE(WaterWalk(tapped).IsWin());
}

TEST(BuildFixedCommandTest, ChaptersGetHarderOnTheirSheets)
{
    const LevelData& levels = ShippedLevels();
    // Ten chapters of 16 levels. The medians further down need every chapter filled, so a wrong
    // count ends the test here.
    ASSERT_EQ(levels.levelDataInfo.size(), 160u);
    RouteSearch search;
    std::map<size_t, std::vector<int32_t>> routePieces;
    std::map<size_t, std::vector<int32_t>> standardTaps;
    for (size_t i = 0; i < levels.levelDataInfo.size(); ++i) {
        const LevelDataInfo& level = levels.levelDataInfo[i];
        // Chapters count from 1: index 15 is still chapter 1, index 16 starts chapter 2.
        const size_t chapter = i / 16 + 1;
        EXPECT_EQ(level.levelID, "Fixed" + std::to_string(i + 1));
        EXPECT_EQ(level.isSheet4X6, chapter == 1) << level.levelID;
        if (chapter == 1) {
            EXPECT_TRUE(std::any_of(level.nodeDataInfo.begin(), level.nodeDataInfo.end(),
                                    [](const NodeDataInfo& pNode) { return pNode.plumbID == 0; }))
                << level.levelID << " has no blank cell";
            // The first chapter teaches straights and elbows before anything else.
            for (const NodeDataInfo& node : level.nodeDataInfo)
                EXPECT_TRUE(node.plumbID != 3 && node.plumbID != 4) << level.levelID << " " << node.nodeID;
        }
        const TargetRoute route = search.Run(SearchBoardFromLevel(level));
        // From chapter 4 on, levels 9 and 15 of a chapter show a route passing one crossing both ways.
        const size_t inChapter = i % 16 + 1;
        // Both numbers count from 1. Index 56, for example, is chapter 56 / 16 + 1 = 4 and level
        // 56 % 16 + 1 = 9, so Fixed57 is the first level checked here.
        if (chapter >= 4 && (inChapter == 9 || inChapter == 15)) {
            std::vector<BoardCell> cells = route.m_route;
            // A crossing passed both ways is listed twice in the route, but with other cells in
            // between. Sorting a copy brings the two entries together, where adjacent_find can see
            // them.
            std::sort(cells.begin(), cells.end(), [](BoardCell pA, BoardCell pB) {
                return std::pair(pA.row, pA.column) < std::pair(pB.row, pB.column);
            });
            EXPECT_NE(std::adjacent_find(cells.begin(), cells.end()), cells.end()) << level.levelID << " does not cross itself";
        }
        routePieces[chapter].push_back(route.m_winPumpsCount);
        standardTaps[chapter].push_back(route.m_standareClicks);
    }
    // Medians are compared rather than single levels, so one easy level does not break the curve.
    // Equal neighbours are allowed, which is why the first and last chapters are compared
    // separately afterwards.
    for (size_t chapter = 2; chapter <= 10; ++chapter) {
        EXPECT_GE(Median(routePieces[chapter]), Median(routePieces[chapter - 1])) << "chapter " << chapter;
        EXPECT_GE(Median(standardTaps[chapter]), Median(standardTaps[chapter - 1])) << "chapter " << chapter;
    }
    // Not flat either: the last chapter asks for far more than the first.
    EXPECT_GE(Median(routePieces[10]), Median(routePieces[1]) + 15);
    EXPECT_GE(Median(standardTaps[10]), Median(standardTaps[1]) + 15);
}

TEST(BuildFixedCommandTest, NoLevelCopiesAnother)
{
    const std::vector<LevelDataInfo>& levels = ShippedLevels().levelDataInfo;
    RouteSearch search;
    std::vector<std::vector<BoardCell>> routes;
    std::vector<std::vector<int32_t>> layouts;
    for (const LevelDataInfo& level : levels) {
        routes.push_back(search.Run(SearchBoardFromLevel(level)).m_route);
        // A layout is the list of piece kinds in node order with the rotations left out, so two
        // boards that differ only in how their pieces are turned get equal layouts.
        layouts.emplace_back();
        for (const NodeDataInfo& node : level.nodeDataInfo)
            layouts.back().push_back(node.plumbID);
    }
    for (size_t a = 0; a < levels.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a level with itself.
        for (size_t b = a + 1; b < levels.size(); ++b) {
            // Only levels on the same sheet are compared, since the same cell coordinates mean
            // different places on sheets of different size. The first chapter is thus checked only
            // against itself.
            if (levels[a].isSheet4X6 != levels[b].isSheet4X6)
                continue;
            EXPECT_NE(levels[a].nodeDataInfo, levels[b].nodeDataInfo) << levels[a].levelID << " and " << levels[b].levelID;
            EXPECT_NE(routes[a], routes[b]) << levels[a].levelID << " and " << levels[b].levelID << " share their route";
            EXPECT_NE(layouts[a], layouts[b]) << levels[a].levelID << " and " << levels[b].levelID << " differ only in rotations";
        }
    }
}

TEST(BuildFixedCommandTest, EveryLevelPassesValidate)
{
    // The text is handed over in memory under a made-up file name, so this test needs no file on
    // disk.
    const ValidateOutcome outcome = ValidateCatalogues({{"built.json", Shipped().m_text}});
    EXPECT_EQ(outcome.m_status, 0) << outcome.m_err;
    // The expected output is one line more than the 160 levels.
    EXPECT_EQ(std::count(outcome.m_out.begin(), outcome.m_out.end(), '\n'), 161);
}

TEST(BuildFixedCommandTest, TheProgramWritesTheFileAndTellsTheCurve)
{
    namespace fs = std::filesystem;
    const std::string folder = Testing::MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string out = folder + "/LevelData.json";
    // Twenty levels run past the 16 of the first chapter, so its row in the table checked below
    // must end at 16 and not at the requested count. The table is expected on the error stream.
    const Testing::ProgramResult built =
        Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-fixed", "--seed", "9", "--count", "20", "--out", out});
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(Testing::ReadFile(out), BuildFixedCatalogue(9, 20).m_text);
    // Counts the folder's entries, which is why the folder must start out empty. A leftover
    // working file would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "nothing is left beside it";
    EXPECT_THAT(built.err, testing::HasSubstr("chapter  levels   sheet   route pieces  standard taps\n"
                                              "      1     1-16  4-wide"));

    // Called in-process this time. The parent folder does not exist, so the write has to fail and
    // the reason must come back in the outcome.
    const BuildFixedOutcome unwritable = RunBuildFixed(9, 2, folder + "/missing/LevelData.json");
    EXPECT_EQ(unwritable.m_status, 2);
    EXPECT_EQ(unwritable.m_err, folder + "/missing/LevelData.json: cannot be written: no such file or directory\n");

    // Reuses the path written by the first run, so the old contents can show whether the refused
    // run touched the file.
    const Testing::ProgramResult noSeed = Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-fixed", "--out", out});
    EXPECT_NE(noSeed.status, 0);
    EXPECT_EQ(Testing::ReadFile(out), BuildFixedCatalogue(9, 20).m_text) << "a refused run leaves the file alone";
}

TEST(BuildFixedCommandTest, OutIsWrittenThroughALinkAndNeverReplacesWhatIsNoFile)
{
    namespace fs = std::filesystem;
    const std::string folder = Testing::MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so a program
    // that opened it before checking its type would hang instead of reporting an error.
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0644), 0);
    const Testing::ProgramResult refused =
        Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-fixed", "--seed", "9", "--count", "2", "--out", folder + "/pipe"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, folder + "/pipe: cannot be written: it is a FIFO, not a regular file\n");
    EXPECT_TRUE(fs::is_fifo(folder + "/pipe"));

    // The temporary stream closes at the end of this statement, so "old" is on disk before the
    // program starts.
    std::ofstream(folder + "/LevelData.json") << "old";
    // The relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("LevelData.json", folder + "/link.json");
    const Testing::ProgramResult linked =
        Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-fixed", "--seed", "9", "--count", "2", "--out", folder + "/link.json"});
    EXPECT_EQ(linked.status, 0) << linked.err;
    // Renaming a new file over the link would turn it into a regular file and leave "old" in the
    // target. This check and the next one together rule that out.
    EXPECT_TRUE(fs::is_symlink(folder + "/link.json"));
    EXPECT_EQ(Testing::ReadFile(folder + "/LevelData.json"), BuildFixedCatalogue(9, 2).m_text);
    fs::remove_all(folder);
}

TEST(BuildFixedCommandTest, ASeedThatIsNoWholeNumberIsRefused)
{
    const std::string folder = Testing::MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string out = folder + "/LevelData.json";
    // "-1" must not wrap round to the largest seed.
    for (const std::string seed : {"-1", "1.5", "seven", "18446744073709551616", ""}) {
        const Testing::ProgramResult refused =
            Testing::RunProgram(RILLWAY_GEN_BINARY, {"build-fixed", "--seed", seed, "--count", "2", "--out", out});
        EXPECT_EQ(refused.status, 2) << seed;
        EXPECT_EQ(refused.err, "build-fixed: --seed \"" + seed + "\" is not a whole number from 0 to 18446744073709551615\n");
        // Nothing has written to this path yet, so its absence proves that the refusal came before
        // any output. The accepted run below must therefore stay after the loop.
        EXPECT_FALSE(std::filesystem::exists(out)) << seed;
    }
    // The upper limit itself, 2^64 - 1, has to be accepted and reach the builder unchanged.
    const Testing::ProgramResult largest = Testing::RunProgram(
        RILLWAY_GEN_BINARY, {"build-fixed", "--seed", "18446744073709551615", "--count", "2", "--out", out});
    EXPECT_EQ(largest.status, 0) << largest.err;
    EXPECT_EQ(Testing::ReadFile(out), BuildFixedCatalogue(18446744073709551615u, 2).m_text);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Rillway
