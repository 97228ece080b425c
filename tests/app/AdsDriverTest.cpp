// The headless game's advert flags and its advert command.
#include "support/LoopbackHttpServer.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Runs the real game program with advert flags and scripts and judges it from outside, by exit
// status, error text and standard output. Game puts the shared headless flags before a test's own
// and sends the script through standard input, while Write makes the files those flags name.
// Profile and files live in one temporary folder per test, which the destructor removes.
class AdsDriverTest : public testing::Test {
protected:
    ~AdsDriverTest() override { std::filesystem::remove_all(folder); }

    ProgramResult Game(std::vector<std::string> args, const std::string& script)
    {
        std::vector<std::string> all = {"--headless", "--profile", folder + "/p.db", "--date", "2026-12-23", "--script", "-"};
        all.insert(all.end(), args.begin(), args.end());
        return RunProgram(RILLWAY_BINARY, all, script);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        std::string path = folder + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to the game.
        std::ofstream(path) << text;
        return path;
    }

    std::string folder = MakeTempFolder();
};

TEST_F(AdsDriverTest, BadAdvertInputIsRefusedBeforeTheGameStarts)
{
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string message;
    };
    // Well-formed JSON with a known network and field: only the range check on the value can
    // refuse it.
    std::string badSim = Write("bad.sim.json", R"({"AdsAdmob": {"fill": 2}})");
    for (const Case& c : {
             Case{{"--ads-sim", folder + "/none.json"}, "dump\n", folder + "/none.json: cannot be read"},
             Case{{"--ads-sim", badSim}, "dump\n", badSim + ": AdsAdmob.fill: 2 is outside 0 to 1"},
             Case{{"--probe-url", "ftp://127.0.0.1/"}, "dump\n", "is not an http:// or https:// address"},
             Case{{"--ads-config"}, "dump\n", "--ads-config needs a file name"},
             Case{{}, "advert sideways Gift\n", ":1: expected \"advert inter|reward PLACEMENT\""},
             Case{{}, "advert inter Nowhere\n", ":1: expected \"advert inter|reward PLACEMENT\""},
             Case{{}, "advert inter\n", ":1: expected \"advert inter|reward PLACEMENT\""},
         }) {
        ProgramResult r = Game(c.args, c.script);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // The scripts' first commands are valid in the flag cases, so an empty output shows that
        // the refusal came before the script ran.
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(AdsDriverTest, AnUnusableConfigurationIsNamedAndTheGameDoesNotStart)
{
    // The count of 1e7 is ten times the upper limit of 1e6; the rest of the rule has the expected
    // shape, so the message must point at this field.
    std::string config = Write("AdsData.json", R"({"adsDataInfo": [], "showAdsDataInfo": [{"position": "EndGame",
        "isActive": true, "type": "Count", "time": 0, "count": 1e7, "reward": 0}]})");
    ProgramResult r = Game({"--ads-config", config}, "wait 2\nadvert inter EndGame\nadvert reward Gift\nlog\ndump\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "rillway: " + config + ": showAdsDataInfo[0].count: 1e+07 is outside -1e+06 to 1e+06\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(AdsDriverTest, TheProbeAsksTheAddressGivenOnTheCommandLine)
{
    // Started before the game, since its address goes on the command line.
    LoopbackHttpServer server;
    ProgramResult r = Game({"--probe-url", server.Url()}, "wait 300\nlog\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Both ends are checked: the server received a request, and the game's log does not report a
    // failed connection.
    EXPECT_TRUE(server.WaitForRequests(1));
    EXPECT_THAT(r.out, testing::Not(HasSubstr("Connection False")));
}

TEST_F(AdsDriverTest, HelpNamesTheAdvertFlagsAndCommand)
{
    ProgramResult r = RunProgram(RILLWAY_BINARY, {"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"--ads-config FILE", "--ads-sim FILE", "--probe-url URL", "advert inter|reward PLACEMENT"})
        EXPECT_THAT(r.out, HasSubstr(word));
}

} // namespace
} // namespace Rillway::Testing
