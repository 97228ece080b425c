// rillway-gen's own command line: a first word that is no subcommand is named, with the ones there are.
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway {
namespace {

using Testing::ProgramResult;

// Runs the built program with bad command lines and with --help, comparing whole streams. A
// refusal must exit with status 2, print its reason on standard error and leave standard output
// empty. Help exits with 0 and goes to standard output.
TEST(RillwayGenCommandTest, AFirstWordThatIsNoSubcommandIsNamedWithTheSubcommands)
{
    // Shared ending of the four messages, compared in full, so a subcommand added, renamed or
    // reordered must change here too.
    const std::string choose =
        "the subcommands are build-fixed, validate, solve, generate, run, build-daily, sounds, render (--help tells more)\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // In the third case a valid subcommand follows, yet the option before it is what gets refused.
    const std::vector<Case> cases = {
        {{"frobnicate"}, "rillway-gen: unknown subcommand \"frobnicate\"; " + choose},
        {{"frobnicate", "--seed", "1"}, "rillway-gen: unknown subcommand \"frobnicate\"; " + choose},
        {{"--frob", "solve"}, "rillway-gen: unknown option \"--frob\" before the subcommand; " + choose},
        {{}, "rillway-gen: a subcommand is required; " + choose},
    };
    for (const Case& c : cases) {
        const ProgramResult refused = Testing::RunProgram(RILLWAY_GEN_BINARY, c.args);
        EXPECT_EQ(refused.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(refused.err, c.err);
        EXPECT_EQ(refused.out, "");
    }
    const ProgramResult help = Testing::RunProgram(RILLWAY_GEN_BINARY, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, testing::HasSubstr("build-daily"));
}

} // namespace
} // namespace Rillway
