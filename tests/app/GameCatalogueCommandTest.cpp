// The game and its catalogues: one it could not play is refused before it starts, with one line and status 2.
#include "platform/Json.h"
#include "platform/Resources.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;

// A data folder of links to the shipped files, with one of them replaced.
class GameCatalogueCommandTest : public testing::Test {
protected:
    // Notes the shipped folder and the caller's RILLWAY_DATA_DIR before pointing that variable at
    // the test's own folder, which the game started by Play then inherits.
    void SetUp() override
    {
        shipped = Resources::DataDir();
        if (const char* before = std::getenv("RILLWAY_DATA_DIR"))
            previous = before;
        folder = MakeTempFolder();
        // With an empty folder name, data would be "/data", and FreshData would delete that from
        // the root.
        ASSERT_FALSE(folder.empty());
        data = folder + "/data";
        FreshData();
        setenv("RILLWAY_DATA_DIR", data.c_str(), 1);
    }
    void TearDown() override
    {
        if (previous)
            setenv("RILLWAY_DATA_DIR", previous->c_str(), 1);
        else
            unsetenv("RILLWAY_DATA_DIR");
        fs::remove_all(folder);
    }

    // The shipped files again, and no profile.
    void FreshData() const
    {
        // Clearing the folder deletes the links, not the files they point to, and drops whatever
        // the previous case put in a link's place.
        fs::remove_all(data);
        fs::remove(Profile());
        fs::create_directory(data);
        for (const auto& entry : fs::directory_iterator(shipped))
            fs::create_symlink(entry.path(), data + "/" + entry.path().filename().string());
    }
    // Reads from the shipped folder rather than data, so a case's edit never builds on an earlier
    // one.
    Json Shipped(const std::string& pName) const
    {
        std::ifstream in(shipped + "/" + pName, std::ios::binary);
        return Json::parse(in);
    }
    void Replace(const std::string& pName, const std::string& pText) const
    {
        // The link has to go first: opening it for writing would follow it and overwrite the
        // shipped file.
        fs::remove(data + "/" + pName);
        std::ofstream(data + "/" + pName, std::ios::binary) << pText;
    }
    ProgramResult Play(const std::string& pScript) const
    {
        return RunProgram(RILLWAY_BINARY, {"--headless", "--profile", Profile(), "--date", "2026-12-23", "--script", "-"}, pScript);
    }
    std::string Profile() const { return folder + "/profile.db"; }

    std::string shipped;
    // Copied into a string because setenv may invalidate what getenv returned; empty means the
    // variable was not set, so TearDown unsets it.
    std::optional<std::string> previous;
    std::string folder;
    std::string data;
};

TEST_F(GameCatalogueCommandTest, ACatalogueTheGameCouldNotPlayStopsItBeforeItStarts)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string message;
    };
    // Each spoil changes one file in data, and its message is what follows the folder's path in
    // the error. In the first case 32 brackets are within the limit, so the 33rd, at column 33, is
    // the one reported.
    const std::vector<Case> cases = {
        {"nested 200,000 deep", [&] { Replace("LevelData.json", std::string(200000, '[') + std::string(200000, ']')); },
         "LevelData.json: malformed JSON: line 1, column 33: nested deeper than 32 levels"},
        {"absurd size",
         [&] {
             Json fixed = Shipped("LevelData.json");
             // Still fits in a 32-bit int, whose largest value is 2147483647, so it takes the
             // range check to refuse it.
             fixed["levelDataInfo"][20]["rowCount"] = 2000000000;
             Replace("LevelData.json", fixed.dump());
         },
         "LevelData.json: levelDataInfo[20]: rowCount 2000000000 is outside 1 to 8 for the 6-wide sheet"},
        {"no such template",
         [&] {
             Json fixed = Shipped("LevelData.json");
             fixed["levelDataInfo"][0]["nodeDataInfo"][5]["plumbID"] = 99;
             Replace("LevelData.json", fixed.dump());
         },
         "LevelData.json: levelDataInfo[0].nodeDataInfo[5]: plumbID 99 names no piece template (0 to 6)"},
        {"a number beyond 32 bits",
         [&] {
             Json daily = Shipped("LevelDailyData.json");
             // This is 2 to the power 32: cut to 32 bits it would become 0, an ordinary rotation
             // state, and the error would go unseen.
             daily["challengeLevel"][4]["levelDataInfo"][9]["nodeDataInfo"][0]["rotate"] = 4294967296LL;
             Replace("LevelDailyData.json", daily.dump());
         },
         "LevelDailyData.json: challengeLevel[4].levelDataInfo[9].nodeDataInfo[0]: rotate 4294967296 does not fit in 32 bits"},
        {"a folder in its place",
         [&] {
             fs::remove(data + "/LevelDailyData.json");
             fs::create_directory(data + "/LevelDailyData.json");
         },
         "LevelDailyData.json: cannot be read: it is a folder"},
    };
    for (const Case& c : cases) {
        FreshData();
        c.spoil();
        // Had the game started, the dump would have printed a state, so the empty output checked
        // below shows that the script never ran.
        const ProgramResult refused = Play("dump\n");
        EXPECT_EQ(refused.status, 2) << c.name;
        EXPECT_EQ(refused.err, "rillway: " + data + "/" + c.message + "\n") << c.name;
        EXPECT_EQ(refused.out, "") << c.name;
        // FreshData removed the profile before this case, so one found here could only come from
        // the refused run.
        EXPECT_FALSE(fs::exists(Profile())) << c.name << ": nothing is written";
    }
}

TEST_F(GameCatalogueCommandTest, AnyStoredRotationStateLoadsAndItsStandardStaysACount)
{
    // Level 1's route runs through its two straights at 2x1 and 2x2.
    Json fixed = Shipped("LevelData.json");
    // The largest 32-bit int: adding even one to it would overflow, so the taps needed must be
    // found without counting up from the stored value.
    for (Json& node : fixed["levelDataInfo"][0]["nodeDataInfo"])
        if (node["nodeID"] == "2x1" || node["nodeID"] == "2x2")
            node["rotate"] = 2147483647;
    Replace("LevelData.json", fixed.dump());

    const ProgramResult played = Play("level 1\nwait 2\ndump\n");
    ASSERT_EQ(played.status, 0) << played.err;
    const Json state = Json::parse(played.out);
    // Each already runs across, yet counts one tap: from any state but 0 a tap gives 0, its winning state.
    EXPECT_EQ(state["standardTaps"], 2);
    // The script taps nothing, so these are the stars with no tap spent against the standard of 2.
    EXPECT_EQ(state["stars"], 3);
}

} // namespace
} // namespace Rillway::Testing
