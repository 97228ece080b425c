// The saved level's text: it reads back as written, and a text that anything
// else wrote is refused with the field it fails on.
#include "board/LevelCatalogue.h"
#include "shell/SavedLevelRecord.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// A daily record, as m_level keeps its default of 0 and only the challenge is set. The bad cases
// search its text for pieces such as "taps":7 and [0,3,1,2], so a value changed here has to be
// changed there too.
SavedLevelRecord Daily()
{
    SavedLevelRecord record;
    record.m_challenge = 5;
    record.m_listLevel = 6;
    record.m_day = 12;
    record.m_fingerprint = "00ff00ff00ff00ff";
    record.m_rotations = {0, 3, 1, 2};
    record.m_taps = 7;
    record.m_standard = 4;
    record.m_routePieces = 3;
    record.m_lightningIndex = 3;
    record.m_explodeUsed = true;
    // Row 7 is the last one that is accepted; the case CellOffTheBoard goes one further, to 8.
    record.m_lit = {{1, 2}, {7, 5}};
    record.m_broken = {{0, 0}};
    // A quarter is exact in binary and fits whole milliseconds, so this time survives the text
    // unchanged and the records can be compared with ==.
    record.m_seconds = 83.25f;
    return record;
}

TEST(SavedLevelRecordTest, ReadsBackAsWritten)
{
    // The counterpart to Daily: a fixed level with little else set, so the defaults and the empty
    // lists have to make the round trip as well.
    SavedLevelRecord fixed;
    fixed.m_level = 3;
    fixed.m_rotations = {1};
    for (const SavedLevelRecord& record : {Daily(), fixed}) {
        std::string error;
        EXPECT_EQ(SavedLevelRecord::Parse(record.ToText(), error), record) << error;
    }
}

TEST(SavedLevelRecordTest, TheTimerIsKeptToTheMillisecond)
{
    SavedLevelRecord record = Daily();
    // Seven frames at 60 a second are 0.11666..., which has no exact form in milliseconds. Rounded
    // to 0.117 it is off by 0.00033 and passes; cut to 0.116 it would be off by 0.00067 and fail.
    record.m_seconds = 1.0f / 60 * 7;
    std::string error;
    auto read = SavedLevelRecord::Parse(record.ToText(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_NEAR(read->m_seconds, record.m_seconds, 0.0005);
}

// A list of rotations for pCells pieces.
std::string ZerosForCells(int pCells)
{
    std::string list = "[";
    for (int i = 0; i < pCells; ++i)
        list += i == 0 ? "0" : ",0";
    return list + "]";
}

struct BadCase {
    const char* name;
    std::string from, to; // the first `from` in a good text replaced by `to`
    const char* message;
};

class SavedLevelRecordBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(SavedLevelRecordBadTest, IsRefusedNamingTheField)
{
    const BadCase& c = GetParam();
    std::string text = Daily().ToText();
    const auto at = text.find(c.from);
    // A case whose text no longer occurs in the record stops here, instead of going on to the
    // replace with a position that does not exist.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, c.from.size(), c.to);
    std::string error;
    EXPECT_EQ(SavedLevelRecord::Parse(text, error), std::nullopt) << text;
    EXPECT_THAT(error, HasSubstr(c.message));
}

// Each case changes one spot of a good text, so only that spot can cause the refusal. 4294967296
// is 2 to the power of 32 and would become 0 if it were cut to 32 bits before the range check.
// BothKinds adds a fixed level to the daily one, and NeitherKind takes the challenge away, which
// leaves both at 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, SavedLevelRecordBadTest,
    testing::Values(BadCase{"NotJson", "{", "[", "malformed JSON"},
                    BadCase{"NotAnObject", Daily().ToText(), "[1]", "expected a JSON object"},
                    BadCase{"FieldMissing", "\"taps\":7,", "", "taps is missing"},
                    BadCase{"WrongType", "\"taps\":7", "\"taps\":\"7\"", "taps must be an integer"},
                    BadCase{"Negative", "\"taps\":7", "\"taps\":-1", "taps -1 is outside"},
                    BadCase{"Beyond32Bits", "\"taps\":7", "\"taps\":4294967296", "taps 4294967296 is outside"},
                    BadCase{"TapsNoPlayMakes", "\"taps\":7", "\"taps\":2147483647", "taps 2147483647 is outside"},
                    BadCase{"StandardNoRouteNeeds", "\"standard\":4", "\"standard\":289", "standard 289 is outside"},
                    BadCase{"RotationBeyondItsStates", "[0,3,1,2]", "[0,4,1,2]", "rotations 4 is outside"},
                    BadCase{"MoreCellsThanABoard", "[0,3,1,2]", ZerosForCells(49), "more than the 48 cells"},
                    BadCase{"CellOffTheBoard", "[7,5]", "[8,5]", "lit 8 is outside"},
                    BadCase{"CellNotAPair", "[7,5]", "[7]", "lit must hold [row, column] pairs"},
                    BadCase{"BothKinds", "\"level\":0", "\"level\":2", "neither a fixed level nor a daily one"},
                    BadCase{"NeitherKind", "\"challenge\":5", "\"challenge\":0", "neither a fixed level nor a daily one"},
                    BadCase{"ExplodeNotABool", "\"explode\":true", "\"explode\":1", "explode must be true or false"}),
    [](const testing::TestParamInfo<BadCase>& pInfo) { return std::string(pInfo.param.name); });

TEST(SavedLevelRecordTest, TheFingerprintChangesWithTheLevel)
{
    LevelDataInfo level;
    level.levelID = "Fixed3";
    level.rowCount = 1;
    level.columnCount = 2;
    level.nodeDataInfo = {{"0x0", 5, 1}, {"0x1", 6, 0}};
    const std::string before = SavedLevelRecord::Fingerprint(level);
    EXPECT_EQ(before.size(), 16u);
    // The same level must give the same fingerprint each time, since a later run computes it again
    // to compare with the saved one.
    EXPECT_EQ(SavedLevelRecord::Fingerprint(level), before);
    LevelDataInfo turned = level;
    // One step of one piece's rotation is enough to count as another level, even though its shape
    // and size stay the same.
    turned.nodeDataInfo[0].rotate = 2;
    EXPECT_NE(SavedLevelRecord::Fingerprint(turned), before);
    LevelDataInfo renamed = level;
    // The pieces are untouched here, so the ID must enter the fingerprint by itself.
    renamed.levelID = "Fixed4";
    EXPECT_NE(SavedLevelRecord::Fingerprint(renamed), before);
}

} // namespace
} // namespace Rillway::Testing
