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
             Case{{"--headless", "--script", folder}, "", "rillway: the script " + folder + " is a folder, not a file\n"},
         }) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--profile", profile});
        ProgramResult r = Game(args, c.script);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_EQ(r.out, "") << "nothing runs before the script is checked";
    }
}

TEST(HeadlessDriverTest, AWrongShapeSoundListIsNamedWithItsPlace)
{
    // The clip lengths are the first data the game reads.
    std::string data = MakeTempFolder();
    std::ofstream(data + "/audio.json") << R"({"clips": {"bg": "long"}})";
    ProgramResult r = RunProgram("/usr/bin/env", {"RILLWAY_DATA_DIR=" + data, RILLWAY_BINARY, "--headless", "--profile",
                                                  data + "/p.db", "--script", "-"},
                                 "dump\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "rillway: " + data + "/audio.json: clips.bg: must be a number of seconds, found \"long\"\n");
    EXPECT_EQ(r.out, "");
}

TEST(HeadlessDriverTest, LevelNumbersEndWhereTheCatalogueEnds)
{
    // The game's data with a catalogue of its first 16 levels.
    std::string data = MakeTempFolder();
    for (const auto& entry : fs::directory_iterator(RILLWAY_DATA_DIR))
        if (entry.path().filename() != "LevelData.json")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    Json levels = Json::parse(std::ifstream(fs::path(RILLWAY_DATA_DIR) / "LevelData.json"));
    levels["levelDataInfo"].erase(levels["levelDataInfo"].begin() + 16, levels["levelDataInfo"].end());
    std::ofstream(data + "/LevelData.json") << levels.dump();

    ProgramResult r = RunProgram("/usr/bin/env", {"RILLWAY_DATA_DIR=" + data, RILLWAY_BINARY, "--headless", "--profile",
                                                  data + "/p.db", "--date", "2026-12-23", "--script", "-"},
                                 "level 17\nlevel 16\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (Json{{"level", 17}, {"refused", "there is no fixed level 17 in a catalogue of 16"}}));
    EXPECT_EQ(lines[1]["level"], 16);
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

} // namespace
} // namespace Rillway::Testing
