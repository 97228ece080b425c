// How the statistics screen writes its figures, at the ends of each unit.
#include "shell/StatisticsText.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

TEST(StatisticsTextTest, PlayTime)
{
    EXPECT_EQ(StatisticsText::PlayTime(0), "0 s");
    EXPECT_EQ(StatisticsText::PlayTime(59), "59 s");
    EXPECT_EQ(StatisticsText::PlayTime(60), "1 min");
    EXPECT_EQ(StatisticsText::PlayTime(3599), "59 min");
    EXPECT_EQ(StatisticsText::PlayTime(3600), "1 h 00 min");
    EXPECT_EQ(StatisticsText::PlayTime(3905), "1 h 05 min");
    EXPECT_EQ(StatisticsText::PlayTime(360000), "100 h 00 min");
}

TEST(StatisticsTextTest, LevelTime)
{
    EXPECT_EQ(StatisticsText::LevelTime(std::nullopt), "\u2013");
    EXPECT_EQ(StatisticsText::LevelTime(0), "0.0 s");
    EXPECT_EQ(StatisticsText::LevelTime(8449), "8.4 s");
    EXPECT_EQ(StatisticsText::LevelTime(8450), "8.5 s");
    EXPECT_EQ(StatisticsText::LevelTime(59949), "59.9 s");
    EXPECT_EQ(StatisticsText::LevelTime(59950), "1:00");
    EXPECT_EQ(StatisticsText::LevelTime(125000), "2:05");
}

TEST(StatisticsTextTest, CountsAndDays)
{
    EXPECT_EQ(StatisticsText::Count(std::nullopt), "\u2013");
    EXPECT_EQ(StatisticsText::Count(12), "12");
    EXPECT_EQ(StatisticsText::Days(0), "0 days");
    EXPECT_EQ(StatisticsText::Days(1), "1 day");
    EXPECT_EQ(StatisticsText::Days(2), "2 days");
}

} // namespace
} // namespace Rillway::Testing
