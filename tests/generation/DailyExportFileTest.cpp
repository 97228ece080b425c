// The export files' text: the block, the marker, the byte-order mark, and reading blocks back with errors that name the place.
#include "generation/DailyExportFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Rillway {
namespace {

// Marker and closing character come from the exporter's own constants, so the inputs and expected
// messages below follow if either constant changes.
const std::string kMarkerText(DailyExportFile::kMarker);
const std::string kEnd(DailyExportFile::kBlockEnd);

// Fills all 48 cells with pCode, then sets the first cell to a source and the last to a sink. The
// two opposite corners differ from the filler, so a table read back with rows or columns exchanged
// or reversed would not compare equal.
DataSelfGenerate::Table Level(const std::string& pCode)
{
    DataSelfGenerate::Table table;
    for (auto& row : table)
        row.fill(pCode);
    table[0][0] = "5,0,2,0";
    table[7][5] = "6,1,0,0";
    return table;
}

TEST(DailyExportFileTest, ABlockIsEightRowsOfQuotedCodesAndItsNumber)
{
    const std::string row = "\t\t\tnew string[]{\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",},\n";
    std::string expected = "\n\t\tnew string[][]\n\t\t{\n";
    expected += "\t\t\tnew string[]{\"5,0,2,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",},\n";
    for (int i = 0; i < 6; ++i)
        expected += row;
    expected += "\t\t\tnew string[]{\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"3,0,1,0\",\"6,1,0,0\",},\n";
    // These bytes are spelled out instead of being built from kEnd and kMarkerText, so this is the
    // one expectation here that fails if either constant changes. A block ends with its number,
    // the closing character and a fresh marker.
    expected += "\t\t},//37\xE5\x85\xB3\xE5\x93\xA6";
    EXPECT_EQ(DailyExportFile::LevelBlock(Level("3,0,1,0"), 37), expected);
}

TEST(DailyExportFileTest, TheTextIsSplitAtExactlyOneMarker)
{
    struct Case {
        std::string text;
        bool splits;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"a" + kMarkerText + "b", true, ""},
        {kMarkerText, true, ""},
        {"nothing here", false, "holds no marker " + kMarkerText},
        {kMarkerText + kMarkerText, false, "holds 2 markers " + kMarkerText + ", not one"},
        // The block's closing character is not a marker.
        {kEnd + kMarkerText, true, ""},
    };
    for (const Case& c : cases) {
        std::string problem;
        // The problem text starts empty and must stay empty when the split succeeds. The second
        // argument can be left out, as the call after the loop does.
        const auto split = DailyExportFile::SplitAtMarker(c.text, &problem);
        EXPECT_EQ(split.has_value(), c.splits) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
    // Neither half keeps the marker, and the spaces beside it survive, so nothing is trimmed.
    const auto split = DailyExportFile::SplitAtMarker("head " + kMarkerText + " tail");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->m_before, "head ");
    EXPECT_EQ(split->m_after, " tail");
}

TEST(DailyExportFileTest, AFileIsWrittenWithOneByteOrderMarkAndAClosingLineFeed)
{
    // The literal is in two pieces because a hex escape takes in every hex digit that follows:
    // written as one, \xBF would swallow the letters a, b and c.
    EXPECT_EQ(DailyExportFile::WrittenText("abc"), "\xEF\xBB\xBF" "abc\n");
    EXPECT_EQ(DailyExportFile::WithoutByteOrderMark("\xEF\xBB\xBF" "abc"), "abc");
    EXPECT_EQ(DailyExportFile::WithoutByteOrderMark("abc"), "abc");
    // Only one is taken off: a file with two was not written by the exporter.
    EXPECT_EQ(DailyExportFile::WithoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF" "a"), "\xEF\xBB\xBF" "a");
}

TEST(DailyExportFileTest, ANewFileHoldsAHeaderAndTheMarkerOnly)
{
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
        const std::string text = DailyExportFile::InitialContent(levelClass);
        EXPECT_TRUE(text.starts_with("//")) << text;
        EXPECT_TRUE(text.ends_with(kMarkerText)) << text;
        // A new file must be readable before it has a level: the reader gets past the byte-order
        // mark, the header and the final line feed, and returns an empty list instead of throwing.
        EXPECT_TRUE(DailyExportFile::ReadBlocks(DailyExportFile::WrittenText(text), "new").empty());
    }
    EXPECT_NE(DailyExportFile::InitialContent(1).find("10 to 12"), std::string::npos);
    EXPECT_NE(DailyExportFile::InitialContent(5).find("22 or more"), std::string::npos);
    EXPECT_EQ(DailyExportFile::FileName(4), "DailyChallengeLevel4.cs");
}

TEST(DailyExportFileTest, BlocksAreReadBackInFileOrder)
{
    // The header deliberately contains "new string", the words that open a block's rows, to show
    // that the reader does not take header text for a block.
    std::string content = "// header with new string words\n" + kMarkerText + "\n";
    const std::vector<std::string> codes = {"1,0,1,0", "2,0,2,0", "4,0,1,0"};
    for (size_t i = 0; i < codes.size(); ++i) {
        const size_t at = content.find(kMarkerText);
        // Each block brings its own marker at its end, so replacing the old marker leaves exactly
        // one, now behind the newest block. After the first pass the content is header, block 1,
        // marker; the second block then lands after the first, which gives file order.
        content.replace(at, kMarkerText.size(), DailyExportFile::LevelBlock(Level(codes[i]), static_cast<int>(i) + 1));
    }
    const auto blocks = DailyExportFile::ReadBlocks(DailyExportFile::WrittenText(content), "f.cs");
    ASSERT_EQ(blocks.size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(blocks[i].m_number, static_cast<int>(i) + 1);
        EXPECT_EQ(blocks[i].m_cells, Level(codes[i]));
    }
}

TEST(DailyExportFileTest, AMalformedFileNamesTheBlockAndWhatIsWrong)
{
    const std::string good = DailyExportFile::LevelBlock(Level("1,0,1,0"), 1);
    // Must match the first row of LevelBlock's output byte for byte, tabs and line feed included,
    // because the cases below search for it.
    const std::string firstRow = "\t\t\tnew string[]{\"5,0,2,0\",\"1,0,1,0\",\"1,0,1,0\",\"1,0,1,0\",\"1,0,1,0\",\"1,0,1,0\",},\n";
    // Returns a copy of the good block with the first occurrence of pPart replaced by pBy. pPart
    // has to occur: otherwise find gives npos and replace throws std::out_of_range while the case
    // list is still being built, outside the try below.
    const auto without = [&good](const std::string& pPart, const std::string& pBy) {
        std::string text = good;
        text.replace(text.find(pPart), pPart.size(), pBy);
        return text;
    };
    struct Case {
        const char* what;
        std::string content;
        std::string message;
    };
    // Blocks are counted from 1 in messages, rows and columns from 0. The count is the position in
    // the file, not the number written after "//": in the last case both blocks carry the number
    // 1, yet the message says block 2. Since the good block already ends with a marker, adding one
    // more makes two, and joining blocks means cutting the first one's marker off.
    const std::vector<Case> cases = {
        {"no marker", "// header\n", "f.cs: holds no marker " + kMarkerText},
        {"two markers", good + kMarkerText, "f.cs: holds 2 markers " + kMarkerText + ", not one"},
        {"a row short", without(firstRow, ""), "f.cs: block 1: holds 7 rows, not 8"},
        {"a row too many", without(firstRow, firstRow + firstRow), "f.cs: block 1: holds more than 8 rows"},
        {"a code short", without("\"5,0,2,0\",", ""), "f.cs: block 1: row 0 holds 5 cell codes, not 6"},
        {"a code too many", without("\"5,0,2,0\",", "\"5,0,2,0\",\"5,0,2,0\","), "f.cs: block 1: row 0 holds more than 6 cell codes"},
        {"no comma after a code", without("\"5,0,2,0\",", "\"5,0,2,0\""),
         "f.cs: block 1: expected \",\" after the cell code in row 0, column 0, found \"\"1,0,1,0\",\"1\""},
        {"no number", without("//1", "//"), "f.cs: block 1: expected the level number after \"//\", found \"" + kEnd + "\""},
        {"no closing character", without(kEnd, ""), "f.cs: block 1: expected " + kEnd + " after the level number, found the marker " + kMarkerText},
        {"text between blocks", good.substr(0, good.size() - kMarkerText.size()) + "\n// note\n" + good,
         "f.cs: after block 1: text that is not a level block"},
        {"the second block broken", good.substr(0, good.size() - kMarkerText.size()) + without(firstRow, ""),
         "f.cs: block 2: holds 7 rows, not 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            DailyExportFile::ReadBlocks(c.content, "f.cs");
            ADD_FAILURE() << "read without complaint";
        } catch (const std::runtime_error& e) {
            // The whole message is compared, including the name passed to ReadBlocks. An exception
            // that is not a std::runtime_error passes this handler and fails the test.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
} // namespace Rillway
