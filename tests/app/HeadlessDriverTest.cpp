// The headless game as a program: its command line, its scripts, its profile file.
#include "platform/Json.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

ProgramResult Game(const std::vector<std::string>& args, const std::string& script)
{
    return RunProgram(RILLWAY_BINARY, args, script);
}

std::vector<Json> Lines(const std::string& out)
{
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

TEST(HeadlessDriverTest, BadInputIsRefusedWithStatusTwo)
{
    std::string folder = MakeTempFolder();
    std::string profile = folder + "/p.db";
    struct Case {
        std::vector<std::string> args;
        std::string script;
        std::string message;
    };
    for (const Case& c : {
             Case{{"--headless", "--script", "-", "--date", "2026-02-30"}, "dump\n", "not a date"},
             Case{{"--headless", "--script", "-", "--date", "26-12-23"}, "dump\n", "not a date"},
             Case{{"--headless"}, "", "needs --script"},
             Case{{"--headless", "--script", "-", "--frobnicate"}, "", "unknown option"},
             Case{{"--headless", "--script", "-"}, "dump\njump 3\n", "(standard input):2: unknown command \"jump\""},
             Case{{"--headless", "--script", "-"}, "wait soon\n", ":1: \"soon\" is not a number of seconds"},
             Case{{"--headless", "--script", "-"}, "tap\n", ":1: expected \"tap PATH\""},
             Case{{"--headless", "--script", folder + "/missing.script"}, "", "cannot read the script"},
         }) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--profile", profile});
        ProgramResult r = Game(args, c.script);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_EQ(r.out, "") << "nothing runs before the script is checked";
    }
}

TEST(HeadlessDriverTest, DamagedProfileIsMovedAsideAndAFreshOneStarted)
{
    std::string folder = MakeTempFolder();
    std::string profile = folder + "/profile.db";
    std::ofstream(profile, std::ios::binary) << "this is not a database, but someone's coins were here";

    ProgramResult r = Game({"--headless", "--profile", profile, "--date", "2026-12-23", "--script", "-"}, "log\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr(profile));
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_FALSE(lines[0]["log"].empty());
    EXPECT_THAT(lines[0]["log"][0].get<std::string>(), HasSubstr(profile));
    EXPECT_EQ(lines[1]["coins"], 100);

    int moved = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("profile.db.damaged")) {
            ++moved;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_THAT(bytes, HasSubstr("someone's coins"));
        }
    }
    EXPECT_EQ(moved, 1);
}

TEST(HeadlessDriverTest, QuitStepRunsWhenTheScriptEnds)
{
    std::string profile = MakeTempFolder() + "/profile.db";
    std::vector<std::string> args = {"--headless", "--profile", profile, "--date", "2026-12-23", "--script", "-"};
    ASSERT_EQ(Game(args, "wait 2\n").status, 0);
    auto lines = Lines(Game(args, "dump\n").out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["prefs"]["Statistic1MaxLevel"], 0);
    EXPECT_EQ(lines[0]["prefs"]["LoginDayCount"], 1);
}

TEST(HeadlessDriverTest, PrefsFileIsStoredBeforeStartUp)
{
    std::string folder = MakeTempFolder();
    std::string profile = folder + "/profile.db", prefs = folder + "/prefs.json";
    std::ofstream(prefs) << R"({"PlayerCoins": 24, "HowManyFixedLevel": 65, "dilset": 1, "Rated": "rate"})";
    ProgramResult r = Game({"--headless", "--profile", profile, "--prefs", prefs, "--date", "2026-12-23", "--script", "-"},
                           "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["coins"], 24) << "start-up reads the stored balance, not the first-start 100";
    EXPECT_EQ(lines[0]["prefs"]["HowManyFixedLevel"], 65);
    EXPECT_EQ(lines[0]["prefs"]["dilset"], 1);
    fs::remove_all(folder);
}

TEST(HeadlessDriverTest, BadPrefsFileIsRefusedAndStoresNothing)
{
    std::string folder = MakeTempFolder();
    std::string profile = folder + "/profile.db", prefs = folder + "/prefs.json";
    std::vector<std::string> args = {"--headless", "--profile", profile, "--prefs", prefs, "--script", "-"};
    struct Case {
        std::string json, message;
    };
    for (const Case& c : {
             Case{R"({"PlayerCoins": 24, "MuteBg": true})", "\"MuteBg\" must be a 32-bit integer or a string"},
             Case{R"({"PlayerCoins": 24, "x": 2.5})", "\"x\" must be"},
             Case{R"({"PlayerCoins": 24, "x": 2147483648})", "\"x\" must be"},
             Case{R"({"PlayerCoins": 24, "x": [1]})", "\"x\" must be"},
             Case{R"([1, 2])", "expected a JSON object"},
             Case{R"({"PlayerCoins": 24,)", "malformed JSON"},
         }) {
        std::ofstream(prefs, std::ios::trunc) << c.json;
        ProgramResult r = Game(args, "dump\n");
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_THAT(r.err, HasSubstr(prefs)) << c.json;
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.json;
        EXPECT_FALSE(fs::exists(profile)) << "no value of a bad file is stored: " << c.json;
    }
    ProgramResult missing = Game({"--headless", "--profile", profile, "--prefs", folder + "/none.json", "--script", "-"}, "");
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("none.json: cannot be read"));
    fs::remove_all(folder);
}

TEST(HeadlessDriverTest, HelpNamesEveryFlagAndCommand)
{
    ProgramResult r = Game({"--help"}, "");
    ASSERT_EQ(r.status, 0);
    for (const char* word : {"--headless", "--script", "--profile", "--prefs", "--date", "--seed", "--dev", "tap PATH",
                             "tapcell ROW COL", "wait SECONDS", "level N", "daily C D", "dump", "log", "inspect PATH"})
        EXPECT_THAT(r.out, HasSubstr(word));
}

TEST(HeadlessDriverTest, InspectPrintsOneObjectAndPathsMayHoldSpaces)
{
    std::string folder = MakeTempFolder();
    std::vector<std::string> args = {"--headless", "--profile", folder + "/p.db", "--date", "2026-12-23", "--script", "-"};
    ProgramResult r = Game(args, "inspect SecondPagePanel/Contain/CoinTxt\n"
                                 "inspect   MainUIPanel  \n"
                                 "inspect No Such/Object With Spaces\n"
                                 "tap No Such/Object With Spaces\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::string> raw;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
        raw.push_back(line);
    // The keys come in their documented order.
    EXPECT_EQ(raw[0], R"({"inspect":"SecondPagePanel/Contain/CoinTxt","exists":true,"shown":false,"text":"100",)"
                               R"("sprite":null,"fill":null,"interactable":null,"on":null,"scale":[1.0,1.0,1.0],"children":[]})")
        << "the balance is set at start-up, though the second page is not shown yet";
    EXPECT_EQ(lines[1]["inspect"], "MainUIPanel");
    EXPECT_EQ(lines[1]["shown"], true);
    EXPECT_EQ(lines[1]["sprite"], "panel_bg");
    EXPECT_TRUE(lines[1]["children"].is_array());
    EXPECT_EQ(raw[2], R"({"inspect":"No Such/Object With Spaces","exists":false,"shown":false,"text":null,)"
                               R"("sprite":null,"fill":null,"interactable":null,"on":null,"scale":null,"children":[]})");
    EXPECT_EQ(lines[3]["tap"], "No Such/Object With Spaces");
    EXPECT_EQ(lines[3]["refused"], "no object at No Such/Object With Spaces");
    fs::remove_all(folder);
}

TEST(HeadlessDriverTest, LevelAfterDailyPlaysAFixedLevelAndKeepsItsProgress)
{
    std::string folder = MakeTempFolder();
    std::vector<std::string> args = {"--headless", "--profile", folder + "/p.db", "--date", "2026-12-23", "--script", "-"};
    // Level 1 on a fresh profile is the tutorial: its highlight takes the two taps.
    ProgramResult r = Game(args, "daily 1 1\nlevel 1\nwait 1.1\ndump\n"
                                 "tap NewBieGuidePanel/myClickImg\ntap NewBieGuidePanel/myClickImg\nwait 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_TRUE(lines[0]["daily"].is_null());
    EXPECT_EQ(lines[1]["prefs"]["FixedLevel1"], 3) << "the win is stored as the fixed level's";
    EXPECT_EQ(lines[1]["prefs"]["ReadyLevel2"], 0);
    EXPECT_EQ(lines[1]["coins"], 100) << "a fixed win pays no daily reward";
    EXPECT_EQ(lines[1]["score"], Json::parse(R"({"stars": 3, "gameplayed": 1})")) << "the level-complete screen";
    fs::remove_all(folder);
}

TEST(HeadlessDriverTest, DumpDescribesTheLevelCompleteScreenAndTheDailyList)
{
    std::string folder = MakeTempFolder();
    std::string prefs = folder + "/prefs.json";
    std::ofstream(prefs) << R"({"HowManyFixedLevel": 65})";
    std::vector<std::string> args = {"--headless", "--profile", folder + "/p.db", "--prefs", prefs,
                                     "--date", "2026-12-23", "--script", "-"};
    ProgramResult r = Game(args, "dump\ntap MainUIPanel/DailyChallengeButton\nwait 1\ndump\n"
                                 "level 2\nwait 1.1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_FALSE(lines[0].contains("dailyList")) << "the list has not been read yet";
    EXPECT_FALSE(lines[0].contains("score"));
    EXPECT_EQ(lines[1]["dailyList"], Json::parse(R"(["1,0,0", "2,0", "3,0", "4,0", "5,0"])"));
    EXPECT_FALSE(lines[2].contains("score")) << "only while the level-complete screen is shown";
    fs::remove_all(folder);
}

} // namespace
} // namespace Rillway::Testing
