// How the statistics screen writes its figures, at the ends of each unit, in
// English and in Turkish.
#include "platform/StringTable.h"
#include "shell/StatisticsText.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

// Looks the caption's key up in one language's table and fills in its arguments. A missing key
// comes back as readable text, so the comparison fails with the key's name in the message.
std::string In(const char* language, const Caption& caption)
{
    const std::string* text = StringTable::Game().Find(language, caption.key);
    return text ? StringTable::Fill(*text, caption.args) : "(no caption " + caption.key + ")";
}
std::string English(const Caption& caption) { return In("en", caption); }
std::string Turkish(const Caption& caption) { return In("tr", caption); }

// Each pair sits on either side of a unit's limit. Smaller units are cut off, not rounded, so 3599
// s is still 59 min; minutes take two digits only after an hour figure, and hours run on past a
// day.
TEST(StatisticsTextTest, PlayTime)
{
    EXPECT_EQ(English(StatisticsText::PlayTime(0)), "0 s");
    EXPECT_EQ(English(StatisticsText::PlayTime(59)), "59 s");
    EXPECT_EQ(English(StatisticsText::PlayTime(60)), "1 min");
    EXPECT_EQ(English(StatisticsText::PlayTime(3599)), "59 min");
    EXPECT_EQ(English(StatisticsText::PlayTime(3600)), "1 h 00 min");
    EXPECT_EQ(English(StatisticsText::PlayTime(3905)), "1 h 05 min");
    EXPECT_EQ(English(StatisticsText::PlayTime(360000)), "100 h 00 min");
    EXPECT_EQ(Turkish(StatisticsText::PlayTime(59)), "59 sn");
    EXPECT_EQ(Turkish(StatisticsText::PlayTime(60)), "1 dk");
    EXPECT_EQ(Turkish(StatisticsText::PlayTime(3905)), "1 sa 05 dk");
}

// No time and a negative time both give no caption. Under a minute the time is rounded to a tenth:
// 8449 ms gives 8.4 and 8450 gives 8.5. From 59950 ms rounding would reach 60.0 s, so the minute
// form takes over there.
TEST(StatisticsTextTest, LevelTime)
{
    EXPECT_FALSE(StatisticsText::LevelTime(std::nullopt));
    EXPECT_FALSE(StatisticsText::LevelTime(-1));
    EXPECT_EQ(English(*StatisticsText::LevelTime(0)), "0.0 s");
    EXPECT_EQ(English(*StatisticsText::LevelTime(8449)), "8.4 s");
    EXPECT_EQ(English(*StatisticsText::LevelTime(8450)), "8.5 s");
    EXPECT_EQ(English(*StatisticsText::LevelTime(59949)), "59.9 s");
    EXPECT_EQ(English(*StatisticsText::LevelTime(59950)), "1:00");
    EXPECT_EQ(English(*StatisticsText::LevelTime(125000)), "2:05");
    // A decimal comma in Turkish.
    EXPECT_EQ(Turkish(*StatisticsText::LevelTime(8449)), "8,4 sn");
    EXPECT_EQ(Turkish(*StatisticsText::LevelTime(125000)), "2:05");
}

// Count gives finished text, with a dash for a missing value, while Days gives a caption to
// translate. English has a separate form for one day; Turkish uses the same word for both.
TEST(StatisticsTextTest, CountsAndDays)
{
    EXPECT_EQ(StatisticsText::Count(std::nullopt), "\u2013");
    EXPECT_EQ(StatisticsText::Count(12), "12");
    EXPECT_EQ(English(StatisticsText::Days(0)), "0 days");
    EXPECT_EQ(English(StatisticsText::Days(1)), "1 day");
    EXPECT_EQ(English(StatisticsText::Days(2)), "2 days");
    EXPECT_EQ(Turkish(StatisticsText::Days(1)), "1 g\xC3\xBCn");
    EXPECT_EQ(Turkish(StatisticsText::Days(2)), "2 g\xC3\xBCn");
}

} // namespace
} // namespace Rillway::Testing
