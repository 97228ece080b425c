// Outside text: nesting is bounded before anything is built, and messages quote it short.
#include "platform/InputText.h"
#include "platform/Json.h"
#include "support/ErrorMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway {
namespace {

using Testing::ErrorMessage;
using testing::HasSubstr;
using testing::StartsWith;

std::string Nested(int pDepth, char pOpen = '[', char pClose = ']')
{
    return std::string(static_cast<size_t>(pDepth), pOpen) + std::string(static_cast<size_t>(pDepth), pClose);
}

TEST(InputTextTest, NestingIsBoundedAtThirtyTwoLevels)
{
    EXPECT_NO_THROW(InputText::ParseJson(Nested(32), "f.json"));
    EXPECT_EQ(ErrorMessage([] { InputText::ParseJson(Nested(33), "f.json"); }),
              "f.json: malformed JSON: line 1, column 33: nested deeper than 32 levels");
    // Objects count as lists do, and the place is where the limit is crossed.
    std::string objects;
    for (int i = 0; i < 40; ++i)
        objects += "{\"a\":\n";
    EXPECT_EQ(ErrorMessage([&] { InputText::ParseJson(objects, "f.json"); }),
              "f.json: malformed JSON: line 33, column 1: nested deeper than 32 levels");
    // What would answer in a second, not crash: a file 200,000 lists deep.
    EXPECT_THAT(ErrorMessage([] { InputText::ParseJson(Nested(200000), "deep.json"); }),
                StartsWith("deep.json: malformed JSON: line 1, column 33: "));
}

TEST(InputTextTest, BracketsInsideStringsDoNotCount)
{
    const std::string text = "{\"a\": \"" + Nested(40) + "\\\"[[[[\", \"b\": [[1]]}";
    const Json value = InputText::ParseJson(text, "f.json");
    EXPECT_EQ(value["a"], Nested(40) + "\"[[[[");
    EXPECT_EQ(value["b"][0][0], 1);
}

TEST(InputTextTest, MalformedTextNamesTheSourceAndThePlaceInOneShortLine)
{
    const std::string broken = ErrorMessage([] { InputText::ParseJson("[1,\n2", "f.json"); });
    EXPECT_THAT(broken, StartsWith("f.json: malformed JSON: parse error at line 2, column 2: "));
    // A long bad token is quoted only in part.
    const std::string token = ErrorMessage([] { InputText::ParseJson("[\"" + std::string(100000, 'x') + "\x01\"]", "f.json"); });
    EXPECT_THAT(token, StartsWith("f.json: malformed JSON: parse error at line 1, column 100003: "));
    EXPECT_LE(token.size(), 200u);
    EXPECT_EQ(token.find('\n'), std::string::npos);
    // A number beyond any double is refused by the same kind of error, naming it.
    EXPECT_EQ(ErrorMessage([] { InputText::ParseJson("{\"a\": [1e999]}", "f.json"); }),
              "f.json: malformed JSON: number overflow parsing '1e999'");
}

TEST(InputTextTest, ExcerptsAreShortAndStayUtf8)
{
    EXPECT_EQ(InputText::Excerpt("short"), "short");
    EXPECT_EQ(InputText::Excerpt(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(InputText::Excerpt(std::string(41, 'x')), std::string(37, 'x') + "...");
    // "é" is two bytes; the cut at byte 37 would fall inside the one that starts at 36.
    EXPECT_EQ(InputText::Excerpt(std::string(36, 'x') + "\xC3\xA9" + std::string(10, 'y')), std::string(36, 'x') + "...");
    // Control characters are written out, so a quote never breaks its message's line.
    EXPECT_EQ(InputText::Excerpt("a\nb\r\tc\x01\x7F"), "a\\nb\\r\\tc\\x01\\x7F");
}

TEST(InputTextTest, ValuesAreDescribedWithoutPrintingThemWhole)
{
    EXPECT_EQ(InputText::Describe(Json::array()), "[]");
    EXPECT_EQ(InputText::Describe(Json::object()), "{}");
    EXPECT_EQ(InputText::Describe(Json(std::vector<int>(100000, 7))), "a list of 100000");
    EXPECT_EQ(InputText::Describe(Json{{"a", 1}, {"b", 2}}), "an object of 2 fields");
    EXPECT_EQ(InputText::Describe(Json("3")), "\"3\"");
    EXPECT_EQ(InputText::Describe(Json(std::string(1000, 'z'))), "\"" + std::string(37, 'z') + "...\"");
    EXPECT_EQ(InputText::Describe(Json("two\nlines")), "\"two\\nlines\"");
    EXPECT_EQ(InputText::Describe(Json(1.5)), "1.5");
    EXPECT_EQ(InputText::Describe(Json(nullptr)), "null");
}

} // namespace
} // namespace Rillway
