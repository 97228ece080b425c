// rillway-gen generate: one level text a line, the same for the same seed, and its refusals.
#include "app/gen/GenerateCommand.h"

#include "generation/DataSelfGenerate.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace Rillway {
namespace {

using testing::HasSubstr;
using Testing::ProgramResult;

// A line feed at the very end adds no empty last line, so the number of lines equals the number of
// levels printed.
std::vector<std::string> Lines(const std::string& pText)
{
    std::vector<std::string> lines;
    std::istringstream in(pText);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(GenerateCommandTest, PrintsTheGeneratorsLevelsForASeed)
{
    std::ostringstream out;
    std::ostringstream err;
    // Called before this test creates any services or scene of its own.
    RunGenerate(42, 3, out, err);
    EXPECT_EQ(err.str(), "");
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    // The same draws as the generator run in the game, level after level.
    HeadlessServices services;
    Scene scene;
    // Seeded once, before the loop: the three levels are successive draws from one seed, so
    // reseeding for each line would give the first level three times.
    services.random.Seed(42);
    for (const std::string& line : lines) {
        DataSelfGenerate::Instance()->GenNewLevel();
        EXPECT_EQ(line, DataSelfGenerate::LevelText(DataSelfGenerate::result));
        // One ";" closes each of the 48 cell codes.
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 48);
        EXPECT_TRUE(line.ends_with(";|"));
    }
}

TEST(GenerateCommandTest, ASeedRepeatsAndNoSeedIsNamed)
{
    std::ostringstream first, again, err;
    RunGenerate(7, 5, first, err);
    RunGenerate(7, 5, again, err);
    EXPECT_EQ(first.str(), again.str());

    std::ostringstream fresh, named;
    // Without a seed the command picks one and reports it on the error stream, so the output
    // stream still carries nothing but levels and the run can be repeated.
    RunGenerate(std::nullopt, 1, fresh, named);
    EXPECT_THAT(named.str(), testing::MatchesRegex("generate: seed [0-9]+ \\(--seed [0-9]+ makes these levels again\\)\n"));
}

TEST(GenerateCommandTest, TheCommandLineTakesItsOptionsAndRefusesBadNumbers)
{
    // Starts the built program, so option parsing and exit status are covered as well. The direct
    // call below must give the same text.
    const ProgramResult two = Testing::RunProgram(RILLWAY_GEN_BINARY, {"generate", "--seed", "9", "--count", "2"});
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(Lines(two.out).size(), 2u);
    std::ostringstream direct, err;
    RunGenerate(9, 2, direct, err);
    EXPECT_EQ(two.out, direct.str());

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The upper limit in the seed message is 2^64 - 1, the largest value of a uint64_t.
    const std::vector<Case> cases = {
        {{"generate", "--count", "0"}, "generate: --count \"0\" is not a whole number from 1\n"},
        {{"generate", "--count", "many"}, "generate: --count \"many\" is not a whole number from 1\n"},
        {{"generate", "--seed", "-3"}, "generate: --seed \"-3\" is not a whole number from 0 to 18446744073709551615\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult refused = Testing::RunProgram(RILLWAY_GEN_BINARY, c.args);
        // Bad arguments end with status 2 and print nothing to the output stream. The last
        // argument is the rejected value, so it names the case on failure.
        EXPECT_EQ(refused.status, 2) << c.args.back();
        EXPECT_EQ(refused.err, c.err);
        EXPECT_EQ(refused.out, "");
    }
    const ProgramResult help = Testing::RunProgram(RILLWAY_GEN_BINARY, {"generate", "--help"});
    // Asking for help counts as success, and its text goes to the output stream.
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--seed"));
    EXPECT_THAT(help.out, HasSubstr("--count"));
}

} // namespace
} // namespace Rillway
