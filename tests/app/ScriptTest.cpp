// Driver scripts: the numbers of a daily command are checked before the game starts.
#include "app/driver/Script.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace Rillway {
namespace {

// Checks the daily command at two levels: the parser alone, through a helper that turns its result
// into one comparable text, and the whole program fed from standard input. The parser is given the
// name \"s\", so an error begins with \"s:\" and the line number. Both must refuse a bad level
// number with the same words.
std::string ErrorOf(const std::string& pScript)
{
    std::istringstream in(pScript);
    std::string error;
    const auto commands = Script::Parse(in, "s", error);
    return commands ? "(accepted)" : error;
}

TEST(ScriptTest, ADailyCommandNamesOneOfTheListsFiveLevels)
{
    // The level must be 1 to 5, while the day may be any 32-bit number. 2147483647 can still be
    // read and fails as a level; 2147483648 is one too many for the type and fails as a number,
    // with another message. The case with dump shows that lines are counted from 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"daily 1 1\n", "(accepted)"},
        {"daily 5 2147483647\n", "(accepted)"},
        // A day the list never passes still loads: the days start over.
        {"daily 3 -2147483648\n", "(accepted)"},
        {"daily 0 1\n", "s:1: daily challenge 0 is not one of the daily list's levels 1 to 5"},
        {"dump\ndaily 6 1\n", "s:2: daily challenge 6 is not one of the daily list's levels 1 to 5"},
        {"daily 2147483647 1\n", "s:1: daily challenge 2147483647 is not one of the daily list's levels 1 to 5"},
        {"daily 2147483648 1\n", "s:1: \"2147483648\" is not a whole number from -2147483648 to 2147483647"},
    };
    for (const auto& [script, error] : cases)
        EXPECT_EQ(ErrorOf(script), error) << script;

    const std::string folder = Testing::MakeTempFolder();
    // With no folder the profile path would become \"/p.db\", at the root of the file system, so
    // the test stops here.
    ASSERT_FALSE(folder.empty());
    const Testing::ProgramResult refused = Testing::RunProgram(
        RILLWAY_BINARY, {"--headless", "--profile", folder + "/p.db", "--script", "-"}, "daily 2147483647 1\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "rillway: (standard input):1: daily challenge 2147483647 is not one of the daily list's levels 1 to 5\n");
    EXPECT_EQ(refused.out, "");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Rillway
