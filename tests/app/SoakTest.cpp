// rillway-soak: a long play from a seed whose script replays it, and whose
// faults name the seed, the level and the line they came at.
#include "app/driver/HeadlessDriver.h"
#include "app/soak/CrashNote.h"
#include "app/soak/SoakRun.h"
#include "platform/HeadlessScreen.h"
#include "platform/Services.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Plays long random games and checks that the recorded script is a faithful account of them. One
// test replays a script with the game and compares the end states; another changes the profile
// during play and checks where the fault is reported. The rest cover a fault at start-up, the note
// left by a crash, and refused options. Scripts are read back as lines, where those starting with
// \"#\" are notes and the others are commands.
std::vector<std::string> LinesOf(const std::string& pPath)
{
    std::ifstream in(pPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(SoakTest, APlayReplaysWithTheGameToTheStateItEndedIn)
{
    const std::string folder = MakeTempFolder();
    const std::string script = folder + "/play.script";
    const ProgramResult soak = RunProgram(RILLWAY_SOAK_BINARY, {"--levels", "30", "--seed", "3", "--record", script});
    ASSERT_EQ(soak.status, 0) << soak.err;
    EXPECT_THAT(soak.out, HasSubstr("rillway-soak: seed 3, 30 levels, peak RSS "));

    const std::vector<std::string> lines = LinesOf(script);
    // Also makes the access to the second and the last line below valid.
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines[1], "#   rillway --headless --date 2026-12-23 --seed 3 --profile FRESH.db --script " + script);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("# level "); }), 31)
        << "30 levels played, the 31st begun";
    // The script ends with the final state as a note, which the game skips on replay and the test
    // compares.
    ASSERT_TRUE(lines.back().starts_with("# {\"time\":"));

    // The same date and seed and a profile that does not exist yet are needed, since the play
    // depends on more than the commands in the script.
    const ProgramResult replay = RunProgram(RILLWAY_BINARY, {"--headless", "--date", "2026-12-23", "--seed", "3", "--profile",
                                                             folder + "/fresh.db", "--script", script});
    ASSERT_EQ(replay.status, 0) << replay.err;
    // Takes the last line with its newline. The search starts before the final newline: in
    // \"a\\nb\\n\" it starts at index 2, finds the newline at 1 and leaves \"b\\n\". With a single
    // line nothing is found, and npos + 1 is 0, the start of the text.
    const std::string ended = replay.out.substr(replay.out.rfind('\n', replay.out.size() - 2) + 1);
    EXPECT_EQ("# " + ended, lines.back() + "\n");
}

// Hands out the soak's moves and, before move pTamperAt, changes the balance
// in the profile behind the game's back.
class Tampering : public ICommandSource {
public:
    Tampering(SoakRun& pRun, int pTamperAt) : m_run(pRun), m_tamperAt(pTamperAt) {}
    std::optional<ScriptCommand> Next(FrameLoop& pLoop) override
    {
        // Calls are counted from 1 and compared for equality, so the value is changed once, just
        // before the move is asked for. The game's own balance is not touched, and that difference
        // is what the soak has to notice.
        if (++m_moves == m_tamperAt)
            Services::Get().prefs->SetInt("PlayerCoins", 7);
        return m_run.Next(pLoop);
    }

private:
    // Borrowed, so the run must outlive this wrapper.
    SoakRun& m_run;
    int m_tamperAt;
    int m_moves = 0;
};

// Runs the driver inside the test process, because the tampering has to reach the same preferences
// that the game is using.
TEST(SoakTest, AFaultNamesTheSeedTheLevelAndTheLineOfThePlay)
{
    const std::string folder = MakeTempFolder();
    SoakOptions options;
    // More levels than the play should need: move 400 is expected to cause the fault well before
    // the hundredth.
    options.m_levels = 100;
    const std::string scriptPath = folder + "/play.script";
    DriverOptions driverOptions;
    driverOptions.headless = true;
    driverOptions.script = "-";
    driverOptions.profile = folder + "/profile.db";
    // Date and seed are copied from the soak's options so that the driver plays the game that the
    // soak's report and script describe.
    driverOptions.date = options.m_date;
    driverOptions.seed = options.m_seed;
    std::ofstream script(scriptPath);
    // Shared by both sides: the driver writes its output here and the soak run is given the same
    // stream.
    std::stringstream driverOut;
    std::ostringstream driverErr, report;
    HeadlessDriver driver(driverOptions, driverOut, driverErr);
    SoakRun run(options, script, scriptPath, driverOut, report);
    Tampering tampering(run, 400);
    std::istringstream noStandardInput;
    ASSERT_EQ(driver.Run([](const std::map<std::string, float>&) { return std::make_unique<HeadlessScreen>(); },
                         noStandardInput, false, &tampering),
              0)
        << driverErr.str();
    // Flushes what is still buffered; without it the script could be read back short.
    script.close();

    const std::vector<std::string> lines = LinesOf(scriptPath);
    // "rillway-soak: a fault at level L (fixed level N), script line K of FILE (seed 1): ..."
    const std::string& fault = run.Fault();
    const std::string opening = "rillway-soak: a fault at level ";
    ASSERT_TRUE(fault.starts_with(opening)) << fault;
    // The level number runs up to the next space: \"level 12 (fixed\" gives \"12\". It depends on
    // the play, so it is taken from the message and checked against the script.
    const std::string level = fault.substr(opening.size(), fault.find(' ', opening.size()) - opening.size());
    EXPECT_THAT(fault, HasSubstr("level " + level + " (fixed level "));
    const std::string lineMark = "), script line ";
    ASSERT_NE(fault.find(lineMark), std::string::npos) << fault;
    // std::stoul stops at the first character that is no digit, so the rest of the message does
    // not matter.
    const std::size_t line = std::stoul(fault.substr(fault.find(lineMark) + lineMark.size()));
    // The 7 is the value written by Tampering. The true balance depends on the play, so the
    // message's own last word is used for it.
    EXPECT_THAT(fault, testing::EndsWith(" of " + scriptPath +
                                         " (seed 1): the profile holds 7 coins but the balance is " +
                                         fault.substr(fault.rfind(' ') + 1)));
    // The line is the move after which the fault was seen: the script's last but for notes.
    ASSERT_LE(line, lines.size());
    // Line numbers start at 1 and the vector at 0. The named line must be a command, not a note.
    EXPECT_FALSE(lines[line - 1].starts_with("#"));
    EXPECT_TRUE(std::all_of(lines.begin() + static_cast<long>(line), lines.end(),
                            [](const std::string& l) { return l.starts_with("# level "); }));
    // Searches from the end, because the fault belongs to the level begun last.
    const auto begun = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return l.starts_with("# level "); });
    ASSERT_NE(begun, lines.rend());
    EXPECT_THAT(*begun, testing::StartsWith("# level " + level + ": fixed level "));
    EXPECT_GT(run.LevelsPlayed(), 0);
}

// The bad balance is there before any command runs, so the report names no script line. The replay
// command must carry --prefs, or the replay would start without the value at fault. Status 1 means
// a fault found, unlike the 2 of a refused option.
TEST(SoakTest, AFaultAtStartUpIsToldWithTheReplay)
{
    const std::string folder = MakeTempFolder();
    std::ofstream(folder + "/prefs.json") << R"({"PlayerCoins": -5})";
    const std::string script = folder + "/play.script";
    const ProgramResult soak =
        RunProgram(RILLWAY_SOAK_BINARY, {"--levels", "5", "--prefs", folder + "/prefs.json", "--record", script});
    EXPECT_EQ(soak.status, 1);
    EXPECT_THAT(soak.err, HasSubstr("rillway-soak: a fault at start-up, before the first line of " + script +
                                    " (seed 1): the coin balance is -5\n"));
    EXPECT_THAT(soak.err, HasSubstr("rillway-soak: replay the play with rillway --headless --date 2026-12-23 --seed 1 --prefs " +
                                    folder + "/prefs.json --profile FRESH.db --script " + script + "\n"));
}

TEST(SoakTest, ACrashSaysWhereThePlayWas)
{
    // The statement runs in a child process, so neither the handler nor the crash touches the
    // other tests. The text is matched as a regular expression against the child's standard error,
    // hence the escaped brackets.
    EXPECT_DEATH(
        {
            CrashNote::Install();
            CrashNote::Set("rillway-soak: crashed at level 3 (fixed level 2), script line 40 of play.script (seed 9)");
            std::raise(SIGSEGV);
        },
        "crashed at level 3 \\(fixed level 2\\), script line 40 of play.script \\(seed 9\\)");
}

TEST(SoakTest, BadInputIsRefused)
{
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // 2026-02-30 has the right form but is no day of the calendar, so checking the shape alone
    // would not be enough.
    const std::vector<Case> cases = {
        {{"--levels", "0"}, "--levels: \"0\" is not a number of levels, 1 or more"},
        {{"--seed", "x"}, "--seed: \"x\" is not a whole number"},
        {{"--date", "2026-02-30"}, "--date: \"2026-02-30\" is not a date YYYY-MM-DD"},
        {{"--record"}, "--record needs a value"},
        {{"--jump"}, "unknown option \"--jump\""},
    };
    for (const Case& c : cases) {
        const ProgramResult refused = RunProgram(RILLWAY_SOAK_BINARY, c.args);
        EXPECT_EQ(refused.status, 2);
        // The newline closes the first line of the message, so nothing may be added to it, while
        // further lines may follow.
        EXPECT_THAT(refused.err, testing::StartsWith(std::string("rillway-soak: ") + c.says + "\n"));
    }
    const ProgramResult help = RunProgram(RILLWAY_SOAK_BINARY, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--record FILE"));
}

} // namespace
} // namespace Rillway::Testing
