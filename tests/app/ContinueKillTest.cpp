// A kill of the game while a level is played: the next run continues the level
// as one of its taps left it, or offers nothing to continue, never a part.
#include "platform/Json.h"

#include "support/JsonLines.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;

// Kills the game at one fdatasync, a later one each round, starting each time from a fresh copy of
// one prepared profile, until a run reaches its end unkilled. After each round a second, untraced
// run taps Continue and dumps, and its first output line is either a refusal or the resumed level.
// The number of taps kept carries over from round to round and may not fall.
TEST(ContinueKillTest, AKillAtAnySyncLeavesTheLevelAsATapLeftItOrNothing)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace))
        GTEST_SKIP() << "no strace to kill the game at a chosen sync";
    const std::string folder = MakeTempFolder();
    const std::string before = folder + "/before.db", profile = folder + "/profile.db", prefs = folder + "/prefs.json";
    std::ofstream(prefs) << R"({"HowManyFixedLevel": 3, "FixedLevel1": 3, "FixedLevel2": 2, "ReadyLevel3": 0})";
    const std::vector<std::string> day = {"--headless", "--date", "2026-12-23", "--script", "-"};
    auto args = [&](std::vector<std::string> first) {
        first.insert(first.end(), day.begin(), day.end());
        return first;
    };
    ASSERT_EQ(RunProgram(RILLWAY_BINARY, args({"--profile", before, "--prefs", prefs}), "").status, 0);
    // Level 3's elbow at (1, 0) stands in state 3 and turns a quarter a tap.
    const std::string play = "level 3\nwait 1.5\ntapcell 1 0\ntapcell 1 0\n";

    int kills = 0, lastTaps = 0;
    for (int sync = 1; sync < 100; ++sync) {
        SCOPED_TRACE("killed at sync " + std::to_string(sync));
        fs::copy_file(before, profile, fs::copy_options::overwrite_existing);
        std::vector<std::string> traced = {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fdatasync", "-e",
            "inject=fdatasync:signal=KILL:when=" + std::to_string(sync), RILLWAY_BINARY};
        for (const std::string& a : args({"--profile", profile}))
            traced.push_back(a);
        ProgramResult killed = RunProgram(strace, traced, play);
        // strace ends by the same signal as the game it traced, which shows here as a negative
        // status; an exit code of 0 or more means no kill took place.
        const bool ranToItsEnd = killed.status >= 0;
        if (ranToItsEnd && kills == 0 && killed.status != 0)
            GTEST_SKIP() << "strace cannot trace here: " << killed.err;
        kills += ranToItsEnd ? 0 : 1;

        ProgramResult next =
            RunProgram(RILLWAY_BINARY, args({"--profile", profile}), "tap MainUIPanel/ContinueButton\ndump\n");
        ASSERT_EQ(next.status, 0) << next.err;
        auto lines = JsonLines(next.out);
        ASSERT_FALSE(lines.empty());
        // A refusal counts as 0 taps, so once some kill has kept the level, a refusal after a
        // later one fails the check against lastTaps.
        int taps = 0;
        if (lines[0].contains("refused")) {
            EXPECT_EQ(lines[0]["refused"], "MainUIPanel/ContinueButton is hidden");
        } else {
            const Json& state = lines[0];
            ASSERT_EQ(state["level"], 3);
            taps = state["taps"].get<int>();
            EXPECT_TRUE(taps == 1 || taps == 2) << taps;
            // One tap turns state 3 to 0, and two turn it to 1.
            EXPECT_EQ(state["board"]["cells"][1][0]["state"], (3 + taps) % 4) << "the board as those taps left it";
        }
        EXPECT_GE(taps, lastTaps) << "a later kill keeps no less";
        lastTaps = taps;
        // The next round's copy replaces only the main database file, so a write-ahead log left
        // here would sit beside a profile it does not belong to.
        for (const char* companion : {"-wal", "-shm"})
            fs::remove(profile + companion);
        if (ranToItsEnd) {
            EXPECT_EQ(taps, 2) << "a run that ends keeps both taps";
            break;
        }
    }
    // Without this, a first run that met no sync at all would pass.
    EXPECT_GT(kills, 0);
}

} // namespace
} // namespace Rillway::Testing
