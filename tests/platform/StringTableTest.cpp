// The string table: captions by key in every language, filled placeholders, and
// the faults that would lose a caption or a value when the language changes.
#include "platform/Json.h"
#include "platform/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Parses small JSON texts into string tables and checks lookup, placeholder filling and the errors
// raised for bad input. Tests that need a table build it through Table, which passes the parsed
// text to StringTable::FromJson under the name "strings.json"; the refusal test expects that name
// at the front of the message. Fill is static and works on plain text, so it can be tested alone
// or on a caption that Find returned.
StringTable Table(const char* text) { return StringTable::FromJson(Json::parse(text), "strings.json"); }

TEST(StringTableTest, CaptionsAreFoundByLanguageAndKey)
{
    StringTable table = Table(R"({"en": {"hud.level": "LEVEL {level}", "menu.play": "Play"},
                                  "tr": {"hud.level": "SEVİYE {level}", "menu.play": "Oyna"}})");
    EXPECT_TRUE(table.HasLanguage("tr"));
    EXPECT_FALSE(table.HasLanguage("de"));
    // An ASSERT, because the next line dereferences the result and a null would crash the run
    // instead of failing the test.
    ASSERT_NE(table.Find("tr", "menu.play"), nullptr);
    EXPECT_EQ(*table.Find("tr", "menu.play"), "Oyna");
    EXPECT_EQ(*table.Find("en", "hud.level"), "LEVEL {level}");
    // A key or a language that the table lacks gives null; Find does not fall back to the English
    // caption.
    EXPECT_EQ(table.Find("tr", "menu.exit"), nullptr);
    EXPECT_EQ(table.Find("de", "menu.play"), nullptr);
}

TEST(StringTableTest, PlaceholdersAreFilledByNameWhereverTheyStand)
{
    EXPECT_EQ(StringTable::Fill("You have got {coins} coins!", {{"coins", "30"}}), "You have got 30 coins!");
    EXPECT_EQ(StringTable::Fill("{coins} altın kazandın!", {{"coins", "30"}}), "30 altın kazandın!");
    // Values are matched by name, so their order in the list does not matter, and a placeholder
    // that occurs twice is filled both times.
    EXPECT_EQ(StringTable::Fill("{a} of {b}, {a}", {{"b", "3"}, {"a", "1"}}), "1 of 3, 1");
    // A value is put in as it is, braces and all; a missing one leaves its placeholder.
    EXPECT_EQ(StringTable::Fill("LEVEL {level}", {{"level", "{x}"}}), "LEVEL {x}");
    EXPECT_EQ(StringTable::Fill("LEVEL {level}", {}), "LEVEL {level}");
    EXPECT_THAT(StringTable::Placeholders("{coins} of {total}"), ElementsAre("coins", "total"));
}

TEST(StringTableTest, ATableThatWouldLoseACaptionOrAValueIsRefusedWithThePlace)
{
    struct Case {
        const char* text;
        const char* place;
    };
    // Keys are compared both ways: a key missing from "tr" is reported against "tr", and one found
    // only in "tr" is reported against "en". Placeholders are compared by name, so {coin} does not
    // match {coins}.
    const Case cases[] = {
        {R"([])", "expected an object of languages"},
        {R"({})", "expected an object of languages"},
        {R"({"tr": {"a": "b"}})", "no language \"en\""},
        {R"({"en": ["Play"]})", "language \"en\": expected an object of captions"},
        {R"({"en": {"menu.play": 1}})", "language \"en\", key \"menu.play\": expected the caption as a string"},
        {R"({"en": {"menu.play": ""}})", "language \"en\", key \"menu.play\": the caption is empty"},
        {R"({"en": {"": "Play"}})", "language \"en\": a caption with no key"},
        {R"({"en": {"a": "A", "b": "B"}, "tr": {"a": "A"}})", "language \"tr\" has no caption for \"b\""},
        {R"({"en": {"a": "A"}, "tr": {"a": "A", "b": "B"}})", "language \"en\" has no caption for \"b\""},
        {R"({"en": {"a": "{coins} coins"}, "tr": {"a": "altın"}})", "language \"tr\", key \"a\": the placeholders differ"},
        {R"({"en": {"a": "{coins}"}, "tr": {"a": "{coin}"}})", "language \"tr\", key \"a\": the placeholders differ"},
        {R"({"en": {"a": "LEVEL {level"}})", "key \"a\": a \"{\" that opens no placeholder"},
        {R"({"en": {"a": "LEVEL {}"}})", "key \"a\": a \"{\" that opens no placeholder"},
        {R"({"en": {"a": "LEVEL {le vel}"}})", "key \"a\": a \"{\" that opens no placeholder"},
        {R"({"en": {"a": "LEVEL level}"}})", "key \"a\": a \"}\" that closes no placeholder"},
    };
    for (const Case& c : cases) {
        try {
            Table(c.text);
            // Reached only when the text was accepted. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), testing::StartsWith("strings.json: ")) << c.text;
            EXPECT_THAT(e.what(), HasSubstr(c.place)) << c.text;
        }
    }
}

TEST(StringTableTest, TheSamePlaceholdersInAnotherOrderAreKept)
{
    // Loading succeeds because both captions use the same set of names; only the order differs.
    // Filling the Turkish one puts total first, giving 96 and then 12.
    StringTable table = Table(R"({"en": {"a": "{stars} of {total}"}, "tr": {"a": "{total} yıldızdan {stars}"}})");
    EXPECT_EQ(StringTable::Fill(*table.Find("tr", "a"), {{"stars", "12"}, {"total", "96"}}), "96 yıldızdan 12");
}

} // namespace
} // namespace Rillway::Testing
