// The one-pass catalogue reader: what it takes it reads as the checked reader
// reads the JSON tree, and it leaves everything else to that reader.
#include "board/CatalogueStreamReader.h"

#include "board/LevelCatalogue.h"
#include "platform/DiskFileText.h"
#include "platform/Json.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace Rillway {
namespace {

// The records read one by one from the JSON tree, as the checked reader reads them.
LevelData RecordByRecord(const Json& pLevels)
{
    // This is the yardstick for the stream reader: it goes through the same record function as the
    // checked reader but skips the text parsing and the checks around the list.
    LevelData data;
    for (const Json& record : pLevels)
        data.levelDataInfo.push_back(LevelDataInfoFromJson(record, "test", ""));
    return data;
}

std::string Shipped(const std::string& pName)
{
    // The path comes from Resources, so the test reads the very file that stands behind the game's
    // resource name.
    DiskFileText files;
    return files.ReadAllText(Resources::PathOf(pName)).value_or("");
}

TEST(CatalogueStreamReaderTest, TheShippedCataloguesReadAsTheirRecordsReadFromTheTree)
{
    const std::string fixedText = Shipped("Data/LevelData");
    const std::optional<LevelData> fixed = CatalogueStreamReader::ReadLevelData(fixedText);
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(fixed) << "the game's own file is in the pipeline's form";
    EXPECT_EQ(*fixed, RecordByRecord(Json::parse(fixedText)["levelDataInfo"]));

    const std::string dailyText = Shipped("Data/LevelDailyData");
    const std::optional<LevelDailyData> daily = CatalogueStreamReader::ReadLevelDailyData(dailyText);
    ASSERT_TRUE(daily);
    const Json tree = Json::parse(dailyText);
    // Equal sizes keep the index into the tree within bounds in the loop below.
    ASSERT_EQ(daily->challengeLevel.size(), tree["challengeLevel"].size());
    for (std::size_t i = 0; i < daily->challengeLevel.size(); ++i) {
        const Json& challenge = tree["challengeLevel"][i];
        EXPECT_EQ(daily->challengeLevel[i].challengeID, challenge["challengeID"]);
        // A daily challenge holds the same kind of records as the fixed catalogue, so the same
        // helper reads them; only its ID needs a comparison of its own.
        EXPECT_EQ(daily->challengeLevel[i].levelDataInfo, RecordByRecord(challenge["levelDataInfo"]).levelDataInfo);
    }
}

TEST(CatalogueStreamReaderTest, ItTakesOnlyThePipelinesFormAndReadsItAsTheTreeIsRead)
{
    const std::string node = R"({"nodeID": "0x0", "plumbID": 3, "rotate": 1})";
    auto catalogue = [](const std::string& pLevel) { return R"({"levelDataInfo": [)" + pLevel + "]}"; };
    // Both parts can be swapped: pNodes is the inside of the node list, pFields the two sizes. The
    // cases can so spoil one spot and leave the rest in the accepted form.
    auto level = [](const std::string& pNodes, const std::string& pFields = R"("rowCount": 1, "columnCount": 1)") {
        return R"({"levelID": "a", )" + pFields + R"(, "isSheet4X6": false, "isActive": true, "nodeDataInfo": [)" +
               pNodes + "]}";
    };
    struct Case {
        const char* what;
        std::string text;
        // Whether the reader returns a value. False does not mean the file is bad: an unknown
        // field, for one, is ignored by the checked reader, which then gets the text.
        bool taken;
    };
    const Case cases[] = {
        {"the form itself", catalogue(level(node)), true},
        {"fields in another order and spacing",
         "{ \"levelDataInfo\" :[{\"nodeDataInfo\":[{\"rotate\":1,\"nodeID\":\"0x0\",\"plumbID\":3}],\"isActive\":true,"
         "\"isSheet4X6\":false,\"columnCount\":1,\"rowCount\":1,\"levelID\":\"a\"}]}\n",
         true},
        {"escapes in keys and strings", R"({"levelDataInfo": [{"level\u0049D": "\u00e7\"", "rowCount": 1,)"
                                        R"( "columnCount": 1, "isSheet4X6": false, "isActive": true, "nodeDataInfo": []}]})",
         true},
        {"no nodes", catalogue(level("", R"("rowCount": 8, "columnCount": 6)")), true},
        {"no levels", R"({"levelDataInfo": []})", true},
        {"a negative rotation state", catalogue(level(R"({"nodeID": "0x0", "plumbID": 3, "rotate": -1})")), true},
        {"a field it does not know", catalogue(level(R"({"nodeID": "0x0", "plumbID": 3, "rotate": 1, "note": [1]})")),
         false},
        {"a field at the top it does not know", R"({"version": 2, "levelDataInfo": []})", false},
        {"a repeated field", catalogue(level(R"({"nodeID": "0x0", "plumbID": 3, "rotate": 1, "rotate": 2})")), false},
        {"a missing field", catalogue(level(R"({"nodeID": "0x0", "plumbID": 3})")), false},
        {"a fraction", catalogue(level(R"({"nodeID": "0x0", "plumbID": 3, "rotate": 1.0})")), false},
        {"a number beyond 32 bits", catalogue(level(R"({"nodeID": "0x0", "plumbID": 3, "rotate": 2147483648})")), false},
        {"a null", catalogue(level(R"({"nodeID": null, "plumbID": 3, "rotate": 1})")), false},
        {"a list where a value goes", catalogue(level(R"({"nodeID": "0x0", "plumbID": [3], "rotate": 1})")), false},
        {"a value where an object goes", catalogue(level("3")), false},
        {"a list inside a list", catalogue(level("[" + node + "]")), false},
        {"a list at the top", "[]", false},
        {"a syntax fault", catalogue(level(node)).substr(1), false},
        {"text after the catalogue", catalogue(level(node)) + " {}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<LevelData> read = CatalogueStreamReader::ReadLevelData(c.text);
        EXPECT_EQ(read.has_value(), c.taken);
        // Only texts that were taken are compared. Among the refused ones are some that are not
        // JSON at all, and parsing those here would throw.
        if (read) {
            EXPECT_EQ(*read, RecordByRecord(Json::parse(c.text)["levelDataInfo"]));
        }
    }
}

} // namespace
} // namespace Rillway
