// Cutting stored text into fields: empty fields count, as the stored formats rely on them.
#include "platform/TextFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway {
namespace {

using testing::ElementsAre;

TEST(TextFieldsTest, SplitKeepsEveryFieldBetweenTheSeparators)
{
    EXPECT_THAT(SplitFields("2,0,1,0", ','), ElementsAre("2", "0", "1", "0"));
    // A trailing separator leaves an empty last piece, which the lists of entries drop.
    EXPECT_THAT(SplitFields("1,3,0;2,0,0;", ';'), ElementsAre("1,3,0", "2,0,0", ""));
    EXPECT_THAT(SplitFields(",,", ','), ElementsAre("", "", ""));
    EXPECT_THAT(SplitFields("", ','), ElementsAre(""));
    EXPECT_THAT(SplitFields("5", ','), ElementsAre("5"));
}

TEST(TextFieldsTest, WholeNumberTakesOnlyAWholeDecimalInRange)
{
    EXPECT_EQ(WholeNumber("-1"), -1);
    EXPECT_EQ(WholeNumber("2147483647"), 2147483647);
    EXPECT_EQ(WholeNumber<uint64_t>("18446744073709551615"), UINT64_MAX);
    for (const char* text : {"", "-", "+1", " 1", "1 ", "1.5", "0x10", "2147483648", "12a"})
        EXPECT_EQ(WholeNumber(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(WholeNumber<uint64_t>("-1"), std::nullopt);
}

} // namespace
} // namespace Rillway
