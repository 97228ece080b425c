// One level file in its three forms: what the tools read and what the game plays from it.
#include "generation/LevelFile.h"

#include "platform/Json.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Rillway {
namespace {

// Row 0 of a 6-wide level as codes: the source opening right, a straight, a
// crossing written with its third code, the sink, an empty cell, an elbow.
// The other rows are empty.
std::vector<std::string> FirstRow() { return {"5,0,4,0", "1,0,2,0", "3,0,3,0", "6,1,0,0", "-1,0,0,0", "2,0,4,0"}; }

std::string LevelText()
{
    std::string text;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 6; ++column)
            text += (row == 0 ? FirstRow()[static_cast<size_t>(column)] : "-1,0,0,0") + ";";
    return text + "|";
}

Json CellsJson()
{
    Json rows = Json::array();
    for (int row = 0; row < 8; ++row)
        rows.push_back(row == 0 ? Json(FirstRow()) : Json(std::vector<std::string>(6, "-1,0,0,0")));
    return {{"cells", rows}};
}

TEST(LevelFileTest, CellCodesBecomeTheRecordTheGamePlays)
{
    for (const std::string& text : {LevelText(), CellsJson().dump()}) {
        const LevelFile file = LevelFile::Read(text, "mine.txt");
        EXPECT_FALSE(file.IsRecord());
        const LevelDataInfo& level = file.Level();
        EXPECT_EQ(level.levelID, "mine.txt");
        EXPECT_EQ(level.rowCount, 8);
        EXPECT_EQ(level.columnCount, 6);
        EXPECT_FALSE(level.isSheet4X6);
        ASSERT_EQ(level.nodeDataInfo.size(), 48u);
        // plumbID the kind, rotate R - 1; the crossing's state mod 2, the sink's 0, an empty cell a blank.
        const std::vector<NodeDataInfo> row0{{"0x0", 5, 3}, {"0x1", 1, 1}, {"0x2", 3, 0},
                                             {"0x3", 6, 0}, {"0x4", 0, 0}, {"0x5", 2, 3}};
        EXPECT_EQ(std::vector<NodeDataInfo>(level.nodeDataInfo.begin(), level.nodeDataInfo.begin() + 6), row0);
        EXPECT_EQ(level.nodeDataInfo[47], (NodeDataInfo{"7x5", 0, 0}));
        // The tools' board keeps the solver's reading: the crossing in state 2, the sink in -1.
        EXPECT_EQ(file.Board().At({0, 2}), (SearchCell{PumpType::DoubleLine, 2}));
        EXPECT_EQ(file.Board().At({0, 3}), (SearchCell{PumpType::EndPump, -1}));
        EXPECT_TRUE(file.Problems().empty());
    }
}

TEST(LevelFileTest, ARecordIsPlayedAsItIsAndItsFaultsAreNamed)
{
    LevelDataInfo record{"Fixed7", 2, 2, true, true, {{"0x0", 5, 3}, {"0x1", 6, 0}, {"1x0", 0, 0}}};
    const LevelFile file = LevelFile::Read(ToJson(record).dump(), "seven.json");
    EXPECT_TRUE(file.IsRecord());
    EXPECT_EQ(file.Level(), record);
    EXPECT_EQ(file.Board().Rows(), SearchBoard::kSheet4Rows);
    ASSERT_EQ(file.Problems().size(), 1u);
    EXPECT_NE(file.Problems()[0].Text().find("1x1"), std::string::npos) << file.Problems()[0].Text();
}

TEST(LevelFileTest, AMalformedFileIsNamedWithThePlace)
{
    std::string text = LevelText();
    text.replace(text.find("2,0,4,0"), 7, "2,0,x,0");
    try {
        LevelFile::Read(text, "mine.txt");
        FAIL() << "read a malformed level";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "mine.txt: cell 0x5: \"2,0,x,0\": field 3 is not a whole number");
    }
}

} // namespace
} // namespace Rillway
