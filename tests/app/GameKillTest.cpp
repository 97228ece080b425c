// The game killed with SIGKILL at random moments of a long play, over two days:
// each restart opens the profile, which holds exactly what the game had saved by
// some moment no earlier than the last state the game had printed. And killed
// while a won level's water runs: the level is then either won or still saved.
#include "app/driver/GameFiles.h"
#include "app/driver/HeadlessDriver.h"
#include "board/ProfileKeys.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/GameContext.h"
#include "platform/HeadlessScreen.h"
#include "platform/HeadlessServices.h"
#include "platform/Json.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "shell/PlayStatistics.h"
#include "shell/SavedLevelManager.h"
#include "support/CommitRecorder.h"
#include "support/ReadFile.h"
#include "support/RunProgram.h"
#include "support/TerminalProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using State = CommitRecorder::State;

constexpr int kGameKills = 50;
constexpr const char* kSeed = "5";

struct Day {
    LocalDate date;
    const char* text;
};
// The second run starts a new day: the profile rolls over at its start.
const Day kDays[] = {{{2026, 12, 23}, "2026-12-23"}, {{2026, 12, 24}, "2026-12-24"}};

// The soak's play of a few levels (taps, hints, restarts, wins, the daily list),
// every move followed by a dump, so that a run prints its state as it goes.
std::string PlayWithDumps(const std::string& pFolder)
{
    const std::string record = pFolder + "/soak.script";
    ProgramResult soak = RunProgram(RILLWAY_SOAK_BINARY, {"--levels", "12", "--seed", kSeed, "--record", record});
    EXPECT_EQ(soak.status, 0) << soak.err;
    std::istringstream lines(ReadFile(record));
    std::string play;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#')
            play += line + "\ndump\n";
    return play;
}

State StateOf(const Json& pPrefs)
{
    State state;
    for (const auto& [key, value] : pPrefs.items())
        state[key] = value.is_string() ? PreferenceValue(value.get<std::string>()) : PreferenceValue(value.get<int>());
    return state;
}

State StateOf(const std::vector<PreferenceEntry>& pEntries)
{
    State state;
    for (const PreferenceEntry& entry : pEntries)
        state[entry.key] = entry.value;
    return state;
}

Json JsonOf(const State& pState)
{
    Json json = Json::object();
    for (const auto& [key, value] : pState)
        std::visit([&json, &key](const auto& v) { json[key] = v; }, value);
    return json;
}

// The last state a run printed in full before it ended or was killed.
std::optional<State> LastPrinted(const std::string& pOut)
{
    std::optional<State> last;
    std::istringstream lines(pOut.substr(0, pOut.rfind('\n') + 1));
    for (std::string line; std::getline(lines, line);) {
        const Json printed = Json::parse(line);
        if (printed.contains("prefs"))
            last = StateOf(printed["prefs"]);
    }
    return last;
}

// Every state the profile goes through, one per commit, starting from none at
// all, the two days' runs played in this process with the profile in memory;
// pRunStarts gets the index of the state each run starts from.
std::vector<State> Commits(const std::string& pPlay, std::vector<std::size_t>& pRunStarts)
{
    GameContext game;
    EXPECT_FALSE(RillwayGamePanelManager::LoadCatalogues());
    std::istringstream text(pPlay);
    std::string error;
    const auto commands = Script::Parse(text, "play.script", error);
    EXPECT_TRUE(commands) << error;
    MemoryPreferenceStore profile;
    CommitRecorder recorder(profile);
    recorder.commits.push_back({});
    for (const Day& day : kDays) {
        pRunStarts.push_back(recorder.commits.size() - 1);
        HeadlessServices services(day.date);
        services.random.Seed(std::stoull(kSeed));
        services.UsePreferenceStore(&recorder);
        DriverOptions options;
        options.headless = true;
        options.script = "play.script";
        HeadlessScreen screen;
        GameFiles files(options);
        std::ostringstream out, err;
        HeadlessDriver driver(options, out, err);
        EXPECT_EQ(driver.Play(screen, files, *commands, std::nullopt, services), 0) << err.str();
    }
    return recorder.commits;
}

// A state as a dump prints it: without the saved level and the statistics'
// records, which change with every tap and every few seconds of play.
State AsPrinted(State pState)
{
    std::erase_if(pState, [](const auto& pEntry) {
        return pEntry.first == ProfileKeys::kSavedLevel || PlayStatistics::IsOwnKey(pEntry.first);
    });
    return pState;
}

// The first state from pFrom on that equals pState, whole or as a dump prints it.
std::optional<std::size_t> Find(const std::vector<State>& pCommits, const State& pState, std::size_t pFrom,
                                 bool pAsPrinted = false)
{
    for (std::size_t i = pFrom; i < pCommits.size(); ++i)
        if ((pAsPrinted ? AsPrinted(pCommits[i]) : pCommits[i]) == pState)
            return i;
    return std::nullopt;
}

std::vector<std::string> GameArgs(const std::string& pProfile, const Day& pDay, const std::string& pScript)
{
    return {"--headless", "--profile", pProfile, "--date", pDay.text, "--seed", kSeed, "--script", pScript};
}

// The profile's files as they are, its journal with it.
void CopyProfile(const std::string& pProfile, const std::string& pCopy)
{
    for (const char* suffix : {"", "-wal"})
        if (fs::exists(pProfile + suffix))
            fs::copy_file(pProfile + suffix, pCopy + suffix);
}

// What a kill left, read from a copy so that the game's restart meets the files as the kill left them.
State ProfileLeft(const std::string& pProfile, const std::string& pCopy)
{
    CopyProfile(pProfile, pCopy);
    std::ostringstream said;
    auto store = SqlitePreferenceStore::Open(pCopy, nullptr, said);
    EXPECT_TRUE(store) << said.str();
    EXPECT_EQ(said.str(), "") << "the profile did not open as it was";
    return store ? StateOf(store->All()) : State{};
}

TEST(GameKillTest, EachRestartFindsEverythingTheGameHadSaved)
{
    const std::string folder = MakeTempFolder();
    const std::string playPath = folder + "/play.script";
    const std::string restartPath = folder + "/restart.script";
    std::ofstream(playPath) << PlayWithDumps(folder);
    std::ofstream(restartPath) << "dump\n";
    std::vector<std::size_t> runStarts;
    const std::vector<State> commits = Commits(ReadFile(playPath), runStarts);
    ASSERT_GT(commits.size(), 50u) << "a play that saves little tests little";

    // Unkilled, the game saves what the play in this process did, and says how
    // long each day takes: the faster of two tries, since a kill later than that
    // would most likely come after the end. The first day's profile is kept for
    // the kills of the second.
    const std::string dayOneEnd = folder + "/dayOneEnd.db";
    std::vector<double> daySeconds(std::size(kDays), 0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string profile = folder + "/whole" + std::to_string(attempt) + ".db";
        for (std::size_t day = 0; day < std::size(kDays); ++day) {
            ProgramResult run = RunProgramKilledAfter(RILLWAY_BINARY, GameArgs(profile, kDays[day], playPath), 600);
            ASSERT_EQ(run.status, 0) << run.err;
            if (attempt == 0 && day == 0)
                CopyProfile(profile, dayOneEnd);
            ASSERT_EQ(ProfileLeft(profile, profile + ".day" + std::to_string(day)),
                      commits[day + 1 < std::size(kDays) ? runStarts[day + 1] : commits.size() - 1]);
            daySeconds[day] = attempt == 0 ? run.seconds : std::min(daySeconds[day], run.seconds);
        }
    }

    std::mt19937 random(20261223);
    int kills = 0;
    for (int round = 0; kills < kGameKills && round < 4 * kGameKills; ++round) {
        const std::string cycle = folder + "/kill" + std::to_string(round);
        fs::create_directory(cycle);
        const std::string profile = cycle + "/profile.db";
        // A moment of the two days' play; one of the second day starts from the first day's end.
        double moment = std::uniform_real_distribution<double>(0, daySeconds[0] + daySeconds[1])(random);
        const std::size_t dayIndex = moment < daySeconds[0] ? 0 : 1;
        if (dayIndex == 1) {
            moment -= daySeconds[0];
            CopyProfile(dayOneEnd, profile);
        }
        const ProgramResult run =
            RunProgramKilledAfter(RILLWAY_BINARY, GameArgs(profile, kDays[dayIndex], playPath), moment);
        if (!run.killed) {
            ASSERT_EQ(run.status, 0) << run.err;
            fs::remove_all(cycle);
            continue;
        }
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(run.seconds) + " s of day " +
                     kDays[dayIndex].text);

        // Nothing the game had shown as saved is lost: the profile holds a state the
        // play reached, and none earlier than the last one it printed.
        std::size_t earliest = runStarts[dayIndex];
        if (const std::optional<State> printed = LastPrinted(run.out)) {
            const std::optional<std::size_t> shown = Find(commits, *printed, earliest, true);
            ASSERT_TRUE(shown) << "the run printed a state the play never reached";
            earliest = *shown;
        }
        const State found = ProfileLeft(profile, cycle + "/copy.db");
        ASSERT_TRUE(Find(commits, found, earliest))
            << "the profile after the kill holds a state the play never reached after the last one it printed: "
            << JsonOf(found).dump();

        // The restarted game opens it as it is: the same coins and progress.
        ProgramResult restart = RunProgram(RILLWAY_BINARY, GameArgs(profile, kDays[dayIndex], restartPath));
        ASSERT_EQ(restart.status, 0) << restart.err;
        EXPECT_EQ(restart.err, "");
        const std::optional<State> reopened = LastPrinted(restart.out);
        ASSERT_TRUE(reopened) << restart.out;
        for (const auto& [key, value] : found)
            if (key == "PlayerCoins" || key == "HowManyFixedLevel" || key.starts_with("FixedLevel")) {
                const auto again = reopened->find(key);
                EXPECT_TRUE(again != reopened->end() && again->second == value) << key;
            }
        fs::remove_all(cycle);
    }
    EXPECT_EQ(kills, kGameKills);
}

// A level played up to the release of the water, killed while the water runs,
// and what the next run offers.
struct FlowKillCase {
    const char* name;
    const char* prefs;
    // From the main menu to a tap on the source of a solved board.
    const char* play;
    // The key the win stores and its value once won, which the kill must find
    // either stored or still to be won.
    const char* winKey;
    const char* wonValue;
    // The source's cell, tapped again after Continue.
    const char* sourceTap;
};

class FlowKillTest : public testing::TestWithParam<FlowKillCase> {};

TEST_P(FlowKillTest, AKillWhileTheWaterRunsLeavesTheLevelToContinueOrItsWin)
{
    const FlowKillCase& c = GetParam();
    const std::string folder = MakeTempFolder();
    const std::string profile = folder + "/profile.db", prefs = folder + "/prefs.json";
    std::ofstream(prefs) << c.prefs;
    const std::vector<std::string> day = {"--headless", "--profile", profile, "--date", "2026-12-23", "--script", "-"};
    std::vector<std::string> seed = day;
    seed.insert(seed.end(), {"--prefs", prefs});
    ASSERT_EQ(RunProgram(RILLWAY_BINARY, seed, "").status, 0);

    // Half a second into the flow the game answers an inspect and waits for the
    // next line, which never comes: the kill.
    {
        TerminalProgram game(RILLWAY_BINARY, day, folder + "/err");
        ASSERT_TRUE(game.Started());
        game.Type(c.play);
        game.Type("wait 0.5\ninspect RillwayGamePanel/mask\n");
        std::optional<std::string> line;
        do
            line = game.NextLine(std::chrono::seconds(30));
        while (line && line->find("RillwayGamePanel/mask") == std::string::npos);
        ASSERT_TRUE(line) << ReadFile(folder + "/err");
        ASSERT_NE(line->find("\"shown\":true"), std::string::npos) << "the water was running: " << *line;
        ASSERT_TRUE(game.Kill());
    }
    const State left = ProfileLeft(profile, folder + "/left.db");
    const auto won = [&c](const State& pState) {
        const auto entry = pState.find(c.winKey);
        return entry != pState.end() && std::visit([](const auto& v) { return Json(v).dump(); }, entry->second) ==
                                            c.wonValue;
    };
    EXPECT_NE(won(left), left.count(ProfileKeys::kSavedLevel) == 1)
        << "the kill must leave the level saved or its win stored, one of them: " << JsonOf(left).dump();

    // The next run brings the level back to be won, or has it won already.
    std::string next = "tap MainUIPanel/ContinueButton\nwait 1.5\ntapcell ";
    next += c.sourceTap;
    next += "\nwait 8\ndump\n";
    const ProgramResult again = RunProgram(RILLWAY_BINARY, day, next);
    ASSERT_EQ(again.status, 0) << again.err;
    const std::optional<State> end = LastPrinted(again.out);
    ASSERT_TRUE(end) << again.out;
    EXPECT_TRUE(won(*end))
        << "the level is won once the water runs again: " << again.out;
    EXPECT_FALSE(end->count(ProfileKeys::kSavedLevel)) << "a won level is no longer offered";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FlowKillTest,
    testing::Values(
        // The fixed level's win is certain, and stored, as the water is released.
        FlowKillCase{"Fixed", R"({"HowManyFixedLevel": 3, "FixedLevel1": 3, "FixedLevel2": 3, "ReadyLevel3": 0})",
                     "tap MainUIPanel/FixLevelButton\nwait 1\ntap FixedLevelPanel/levelsGridPanel/3\nwait 1.1\n"
                     "tapcell 1 0\ntapcell 1 0\ntapcell 1 3\n",
                     "FixedLevel3", "3", "1 3"},
        // The daily level's win, its reward with it, is stored as the water reaches the sink.
        FlowKillCase{"Daily", R"({"HowManyFixedLevel": 65})",
                     "tap MainUIPanel/DailyChallengeButton\nwait 1\n"
                     "tap DailyChallengePanel/Scroll View/Viewport/Content/DailyCell1/bg_Image\nwait 1.1\n"
                     "tapcell 3 2\ntapcell 4 2\ntapcell 6 2\ntapcell 6 3\ntapcell 6 3\ntapcell 5 4\ntapcell 4 5\n"
                     "tapcell 1 2\n",
                     "MyChallengeResult", "\"1,3,10;2,0,0;3,0;4,0;5,0;\"", "1 2"}),
    [](const testing::TestParamInfo<FlowKillCase>& pInfo) { return std::string(pInfo.param.name); });

} // namespace
} // namespace Rillway::Testing
