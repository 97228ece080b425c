// The catalogue written a piece at a time is the text CatalogueText gives for the whole of it.
#include "app/gen/CatalogueText.h"

#include "board/LevelCatalogue.h"
#include "platform/Json.h"

#include <gtest/gtest.h>

namespace Rillway {
namespace {

using OrderedJson = nlohmann::ordered_json;

// pRecord without its last field, and that field's name.
std::pair<OrderedJson, std::string> Opening(OrderedJson pRecord)
{
    const std::string list = (--pRecord.end()).key();
    pRecord.erase(list);
    return {pRecord, list};
}

std::string Streamed(const LevelDailyData& pData)
{
    std::string text;
    CatalogueTextWriter writer([&text](std::string_view pPiece) { text += pPiece; });
    const auto [top, days] = Opening(ToJson(LevelDailyData{}));
    writer.Open(top, days);
    for (const ChallengeLevel& challenge : pData.challengeLevel) {
        const auto [fields, list] = Opening(ToJson(ChallengeLevel{challenge.challengeID, {}}));
        writer.Open(fields, list);
        for (const LevelDataInfo& level : challenge.levelDataInfo)
            writer.Element(ToJson(level));
        writer.Close();
    }
    writer.Close();
    return text;
}

TEST(CatalogueTextWriterTest, TheStreamedTextIsTheWholeCataloguesText)
{
    LevelDailyData data = LoadLevelDailyData(std::string(RILLWAY_DATA_DIR) + "/LevelDailyData.json");
    // Small, with a challenge of one day and one of none, and no challenge at all.
    data.challengeLevel.resize(3);
    data.challengeLevel[0].levelDataInfo.resize(2);
    data.challengeLevel[1].levelDataInfo.resize(1);
    data.challengeLevel[2].levelDataInfo.clear();
    EXPECT_EQ(Streamed(data), CatalogueText(ToJson(data)));
    EXPECT_EQ(Streamed(LevelDailyData{}), CatalogueText(ToJson(LevelDailyData{})));
}

} // namespace
} // namespace Rillway
