// The headless game as a program: its command line, its scripts, its profile file.
#include "platform/Json.h"

#include "support/JsonLines.h"
#include "support/RunProgram.h"
#include "support/SmallDisk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <unistd.h>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The script travels as the program's standard input, so `args` must hold "--script", "-" for it
// to be read. The call blocks until the game ends and hands back its exit status and both output
// streams.
ProgramResult Game(const std::vector<std::string>& args, const std::string& script)
{
    return RunProgram(RILLWAY_BINARY, args, script);
}

// A folder of the test's own, gone with everything in it when the test ends.
struct RemovedAtEnd {
    // Each copy would remove the folder again, so an object of this type stays a local of one
    // test. The destructor also runs when an ASSERT or GTEST_SKIP leaves the test early.
    std::string path;
    ~RemovedAtEnd() { fs::remove_all(path); }
};

// A file that cannot be opened reads as an empty string, so comparing two results shows a change
// only if the file was there at first.
std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps each byte as stored, which a byte-for-byte comparison of a database needs.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level 1 won on a fresh profile, as a player wins it with the tutorial's help.
void WinLevelOne(const std::string& profile)
{
    // The first wait lets the tutorial appear before its highlight is tapped twice; the second
    // lets the win finish before the dump. The date is the day before the one StartNextDay uses,
    // so the next start is a new day.
    ProgramResult r = Game({"--headless", "--profile", profile, "--date", "2026-12-23", "--script", "-"},
        "level 1\nwait 1.1\ntap NewBieGuidePanel/myClickImg\ntap NewBieGuidePanel/myClickImg\nwait 3.1\ndump\n");
    // ASSERT only leaves this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop their own test as well.
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]["prefs"]["FixedLevel1"], 3);
}

// `command` runs the game (as another user, say) on the day after level 1 was won.
ProgramResult StartNextDay(std::vector<std::string> command, const std::string& profile)
{
    // The first element is the program and the rest are its own arguments, which must come before
    // the game's options: with setpriv in front, the game's path is the last of them. `command`
    // must not be empty, and the name is copied before the erase destroys it.
    std::string program = command.front();
    command.erase(command.begin());
    command.insert(command.end(), {"--headless", "--profile", profile, "--date", "2026-12-24", "--script", "-"});
    return RunProgram(program, command, "dump\n");
}

// The profile cannot be saved now: the game plays on everything it holds, says once why
// progress will not be saved, ends with status 1 and leaves the file as it was. Once
// `giveBack` has restored the rights or the space, a start has every value.
void ExpectPlayedOnAndLeftAsItIs(const std::vector<std::string>& command, const std::string& profile,
    const std::string& why, const std::function<void()>& giveBack)
{
    // Taken before the game starts, as the measure for the comparison after the run.
    const std::string bytes = ReadBytes(profile);
    ProgramResult unsaved = StartNextDay(command, profile);
    // The script itself runs to its end, as the dump below shows; the status reports only that the
    // progress was not kept.
    EXPECT_EQ(unsaved.status, 1);
    // MatchesRegex must match the whole text, so a second line, or a missing line end, fails.
    EXPECT_THAT(unsaved.err, testing::MatchesRegex("[^\n]*\n")) << "said once";
    EXPECT_THAT(unsaved.err, HasSubstr(profile));
    EXPECT_THAT(unsaved.err, HasSubstr(why));
    EXPECT_THAT(unsaved.err, HasSubstr("progress will not be saved"));
    auto lines = JsonLines(unsaved.out);
    ASSERT_EQ(lines.size(), 1u);
    // A copy, because `lines` is replaced by the second start's output before the two are
    // compared.
    const Json played = lines[0]["prefs"];
    EXPECT_EQ(played["FixedLevel1"], 3);
    // The win was on the 23rd and this start is on the 24th, so the count goes from 1 to 2 in
    // memory although nothing reaches the file.
    EXPECT_EQ(played["LoginDayCount"], 2);
    EXPECT_EQ(ReadBytes(profile), bytes);
    // A profile that cannot be written is not a damaged one, so it must not be moved aside.
    EXPECT_FALSE(fs::exists(profile + ".damaged-1"));

    // Must come before the second start, which is expected to save without a complaint.
    giveBack();
    // Runs the game directly, as the user of the test, whatever `command` was.
    ProgramResult later = StartNextDay({RILLWAY_BINARY}, profile);
    EXPECT_EQ(later.status, 0);
    EXPECT_EQ(later.err, "");
    lines = JsonLines(later.out);
    ASSERT_EQ(lines.size(), 1u);
    // The file still holds the count of the 23rd, so the same day is counted again from 1 to 2.
    // Had the first start stored anything by halves, the two sets of values could differ.
    EXPECT_EQ(lines[0]["prefs"], played);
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
             Case{{"--headless", "--script", folder + "/missing.script"}, "",
                 "rillway: the script " + folder + "/missing.script cannot be read: no such file or directory\n"},
             Case{{"--headless", "--script", folder}, "", "rillway: the script " + folder + " cannot be read: it is a folder\n"},
         }) {
        // The case is const, so the profile option goes onto a copy. With it, each run is pointed
        // at the temporary folder and not at a default profile.
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--profile", profile});
        ProgramResult r = Game(args, c.script);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // For the script with "jump 3" this is the telling check: the valid "dump" before it would
        // have printed a line if commands ran as they were read.
        EXPECT_EQ(r.out, "") << "nothing runs before the script is checked";
    }
}

TEST(HeadlessDriverTest, AWrongShapeSoundListIsNamedWithItsPlace)
{
    // The shipped data with only the clip lengths damaged.
    std::string data = MakeTempFolder();
    // A real copy and not links, since the next step overwrites one of the files.
    fs::copy(RILLWAY_DATA_DIR, data, fs::copy_options::recursive);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the game starts. The same holds for the other one-line writes in these tests.
    std::ofstream(data + "/audio.json", std::ios::trunc) << R"({"clips": {"bg": "long"}})";
    // env sets the variable for this one run and then starts the game. Inside the quotes the name
    // is the environment variable; the bare macro of the same name is the shipped folder's path.
    ProgramResult r = RunProgram("/usr/bin/env", {"RILLWAY_DATA_DIR=" + data, RILLWAY_BINARY, "--headless", "--profile",
                                                  data + "/p.db", "--script", "-"},
                                 "dump\n");
    EXPECT_EQ(r.status, 2);
    // The whole of stderr is compared, so the message must be the only one and give the file, the
    // key's place in it, the allowed range and the value found.
    EXPECT_EQ(r.err, "rillway: " + data + "/audio.json: clips.bg: must be a number of seconds from 0 to 600, found \"long\"\n");
    EXPECT_EQ(r.out, "");
}

TEST(HeadlessDriverTest, LevelNumbersEndWhereTheCatalogueEnds)
{
    // The game's data with a catalogue of its first 16 levels.
    std::string data = MakeTempFolder();
    // The other entries can be links because they are only read. LevelData.json must be left out:
    // the write below would follow a link and cut the shipped catalogue itself.
    for (const auto& entry : fs::directory_iterator(RILLWAY_DATA_DIR))
        if (entry.path().filename() != "LevelData.json")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    // Read from the shipped folder, as the temporary one has no catalogue yet.
    Json levels = Json::parse(std::ifstream(fs::path(RILLWAY_DATA_DIR) / "LevelData.json"));
    // Keeps the entries at index 0 to 15, which are levels 1 to 16. The shipped list must hold at
    // least 16 entries for `begin() + 16` to be valid.
    levels["levelDataInfo"].erase(levels["levelDataInfo"].begin() + 16, levels["levelDataInfo"].end());
    std::ofstream(data + "/LevelData.json") << levels.dump();

    ProgramResult r = RunProgram("/usr/bin/env", {"RILLWAY_DATA_DIR=" + data, RILLWAY_BINARY, "--headless", "--profile",
                                                  data + "/p.db", "--date", "2026-12-23", "--script", "-"},
                                 "level 17\nlevel 16\ndump\n");
    // A level number out of range is refused in the output and does not end the script or change
    // the status.
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
    // The refusal gives one line and the dump the other; starting level 16 prints nothing of its
    // own.
    ASSERT_EQ(lines.size(), 2u);
    // Level 17 is the first number past the end and level 16 the last one inside, so the pair pins
    // the limit from both sides.
    EXPECT_EQ(lines[0], (Json{{"level", 17}, {"refused", "there is no fixed level 17 in a catalogue of 16"}}));
    EXPECT_EQ(lines[1]["level"], 16);
}

TEST(HeadlessDriverTest, DamagedProfileIsMovedAsideAndAFreshOneStarted)
{
    std::string folder = MakeTempFolder();
    std::string profile = folder + "/profile.db";
    // Bytes that cannot be opened as a database, with a phrase in them that is looked for later in
    // the file moved aside.
    std::ofstream(profile, std::ios::binary) << "this is not a database, but someone's coins were here";

    ProgramResult r = Game({"--headless", "--profile", profile, "--date", "2026-12-23", "--script", "-"}, "log\ndump\n");
    // Unlike a profile that cannot be saved, this one ends with status 0, because the fresh
    // profile can be written.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr(profile));
    auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    // Checked before the first entry is read below, as an empty log has no element 0.
    ASSERT_FALSE(lines[0]["log"].empty());
    EXPECT_THAT(lines[0]["log"][0].get<std::string>(), HasSubstr(profile));
    // The balance of a first start, so nothing was taken over from the damaged file.
    EXPECT_EQ(lines[1]["coins"], 100);

    // Exactly one file must carry the damaged name, and it must still hold the old bytes: moved,
    // neither deleted nor emptied.
    int moved = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("profile.db.damaged")) {
            ++moved;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as the
            // declaration of a function.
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
    // This run prints no state and only has to end normally; what it stored is seen by the second
    // run on the same profile.
    ASSERT_EQ(Game(args, "wait 2\n").status, 0);
    auto lines = JsonLines(Game(args, "dump\n").out);
    ASSERT_EQ(lines.size(), 1u);
    // A key that was never stored would compare as null and not as 0, so this shows that the value
    // is there.
    EXPECT_EQ(lines[0]["prefs"]["Statistic1MaxLevel"], 0);
    // Both runs have the same date, so the second start must not count another day.
    EXPECT_EQ(lines[0]["prefs"]["LoginDayCount"], 1);
}

TEST(HeadlessDriverTest, AProfileWithoutWriteRightsIsPlayedOnAndLeftAsItIs)
{
    // Root writes whatever the file's mode says; the game runs as an ordinary user.
    std::vector<std::string> asPlayer = {RILLWAY_BINARY};
    // File modes do not hold root back, so a run as root would save the profile after all and the
    // test would prove nothing.
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "no setpriv to run the game as an ordinary user";
        // setpriv changes user and group to 65534 and drops the extra groups before it starts the
        // game, so only the rights given to others apply. StartNextDay adds the game's options
        // after the last element.
        asPlayer = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", RILLWAY_BINARY};
    }
    const RemovedAtEnd folder{MakeTempFolder()};
    const std::string profile = folder.path + "/profile.db";
    // The win has to be stored while the profile can still be written.
    ASSERT_NO_FATAL_FAILURE(WinLevelOne(profile));
    // The player may look into the folder, but neither it nor the file is theirs to write.
    fs::permissions(folder.path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // This matters when the test is run by an ordinary user, who owns the file and would otherwise
    // be able to write it.
    fs::permissions(profile, fs::perms::owner_write, fs::perm_options::remove);
    // The expected reason is the system's own text for a refused access. The callback gives the
    // owner's right back, and the second start then runs as that owner.
    ExpectPlayedOnAndLeftAsItIs(asPlayer, profile, "Permission denied",
        [&] { fs::permissions(profile, fs::perms::owner_write, fs::perm_options::add); });
}

TEST(HeadlessDriverTest, AProfileOnAFullDiskIsPlayedOnAndLeftAsItIs)
{
    // Declared before the disk, so it is destroyed after it: the folder is removed only when the
    // disk object inside it is gone.
    const RemovedAtEnd folder{MakeTempFolder()};
    // 512 * 1024 is 524288 bytes, which must be enough for the profile of one won level before the
    // rest is filled.
    SmallDisk disk(folder.path + "/disk", 512 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk is not permitted here";
    const std::string profile = folder.path + "/disk/profile.db";
    // Level 1 is won before the disk is filled, so there is a good profile to leave untouched.
    ASSERT_NO_FATAL_FAILURE(WinLevelOne(profile));
    disk.Fill();
    // The callback frees the space between the two starts, and the second one can then save.
    ExpectPlayedOnAndLeftAsItIs({RILLWAY_BINARY}, profile, "No space left on device", [&] { disk.Free(); });
}

TEST(HeadlessDriverTest, AKillDuringTheDayRolloverNeverCountsTheDayTwice)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace))
        GTEST_SKIP() << "no strace to kill the game at a chosen sync";
    const RemovedAtEnd folder{MakeTempFolder()};
    const std::string yesterday = folder.path + "/yesterday.db";
    const std::string profile = folder.path + "/profile.db";
    // An empty script still starts and ends the game, which leaves a profile with one counted day.
    ASSERT_EQ(Game({"--headless", "--profile", yesterday, "--date", "2026-12-23", "--script", "-"}, "").status, 0);
    const std::vector<std::string> nextDay = {
        "--headless", "--profile", profile, "--date", "2026-12-24", "--script", "-"};

    // Killed at its first sync to disk, then at its second, and so on until it outlives them all.
    int kills = 0;
    // The loop normally ends by the break below, once the game survives; the limit only stops a
    // run that would never get there.
    for (int sync = 1; sync < 100; ++sync) {
        SCOPED_TRACE("killed at sync " + std::to_string(sync));
        // Each round begins again from the same state of the 23rd, overwriting what the last round
        // left.
        fs::copy_file(yesterday, profile, fs::copy_options::overwrite_existing);
        // strace follows child processes and threads, throws its own trace away and sends KILL at
        // the fdatasync call with the number `sync`. With sync = 3 the first two calls go through
        // and the game dies at the third.
        std::vector<std::string> args = {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fdatasync", "-e",
            "inject=fdatasync:signal=KILL:when=" + std::to_string(sync), RILLWAY_BINARY};
        args.insert(args.end(), nextDay.begin(), nextDay.end());
        ProgramResult killed = RunProgram(strace, args);
        // A negative status stands for an end by a signal, so zero or more means that the program
        // ended by itself.
        if (killed.status >= 0) {
            // It ran to its end: no sync was left to interrupt, or none could be.
            if (kills == 0 && killed.status != 0)
                GTEST_SKIP() << "strace cannot trace here: " << killed.err;
            break;
        }
        // Counted only for real kills, so that a loop that never interrupted anything can be told
        // from a pass.
        ++kills;
        auto lines = JsonLines(Game(nextDay, "dump\n").out);
        ASSERT_EQ(lines.size(), 1u);
        // If the kill came before the new day was stored, this start takes the count from 1 to 2;
        // if it came after, the count is already 2 and stays. A 3 would mean the day was counted
        // twice.
        EXPECT_EQ(lines[0]["prefs"]["LoginDayCount"], 2);
        // These are the files SQLite keeps beside a database in write-ahead mode. Left behind,
        // they would belong to the killed round's profile and not to the copy the next round puts
        // in its place.
        for (const char* companion : {"-wal", "-shm"})
            fs::remove(profile + companion);
    }
    // Without a single kill the checks in the loop never ran.
    EXPECT_GT(kills, 0);
}

TEST(HeadlessDriverTest, PrefsFileIsStoredBeforeStartUp)
{
    std::string folder = MakeTempFolder();
    std::string profile = folder + "/profile.db", prefs = folder + "/prefs.json";
    // Three integers and one string, the two kinds of value such a file may hold.
    std::ofstream(prefs) << R"({"PlayerCoins": 24, "HowManyFixedLevel": 65, "dilset": 1, "Rated": "rate"})";
    ProgramResult r = Game({"--headless", "--profile", profile, "--prefs", prefs, "--date", "2026-12-23", "--script", "-"},
                           "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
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
    // In the first four cases a good PlayerCoins precedes the bad value, so storing as it reads
    // would leave a trace. 2147483648 is one more than the largest 32-bit integer, 2147483647. The
    // last two are wrong as a whole: a list at the top, and text that breaks off.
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
        // The profile file must not even be created, so the prefs are checked in full before it is
        // opened for writing.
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
    // Commands are looked for together with their argument names, so a change of the wording in
    // the help fails here too.
    for (const char* word : {"--headless", "--script", "--profile", "--prefs", "--date", "--seed", "--dev", "tap PATH",
                             "tapcell ROW COL", "wait SECONDS", "level N", "daily C D", "dump", "log", "inspect PATH"})
        EXPECT_THAT(r.out, HasSubstr(word));
}

TEST(HeadlessDriverTest, InspectPrintsOneObjectAndPathsMayHoldSpaces)
{
    std::string folder = MakeTempFolder();
    std::vector<std::string> args = {"--headless", "--profile", folder + "/p.db", "--date", "2026-12-23", "--script", "-"};
    // The second line has blanks before and after the path, which are dropped; blanks inside a
    // path, as in the last two lines, belong to it.
    ProgramResult r = Game(args, "inspect SecondPagePanel/Contain/CoinTxt\n"
                                 "inspect   MainUIPanel  \n"
                                 "inspect No Such/Object With Spaces\n"
                                 "tap No Such/Object With Spaces\n");
    // A path with no object is an answer, not a script error, so the status stays 0.
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    // The untouched lines are kept beside the parsed ones, because comparing parsed objects would
    // not show the order of the keys.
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
    // An absent object prints the same keys as a present one, with null for what it cannot have,
    // so a reader of the output need not test for missing keys.
    EXPECT_EQ(raw[2], R"({"inspect":"No Such/Object With Spaces","exists":false,"shown":false,"text":null,)"
                               R"("sprite":null,"fill":null,"interactable":null,"on":null,"scale":null,"children":[]})");
    EXPECT_EQ(lines[3]["tap"], "No Such/Object With Spaces");
    EXPECT_EQ(lines[3]["refused"], "no object at No Such/Object With Spaces");
    fs::remove_all(folder);
}

// A script's path, or a string of a damaged profile, need not be UTF-8; the output stays JSON.
TEST(HeadlessDriverTest, TextThatIsNotUtf8IsPrintedWithReplacementCharacters)
{
    const RemovedAtEnd folder{MakeTempFolder()};
    // The byte FF never occurs in valid UTF-8. The escape ends there because the U after it is not
    // a hexadecimal digit; a following letter from A to F would be taken into it.
    ProgramResult r = Game({"--headless", "--profile", folder.path + "/p.db", "--script", "-"},
        "inspect Main\xFFUIPanel\ntap Main\xFFUIPanel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    // One bad byte becomes one U+FFFD, and the text around it is kept.
    EXPECT_EQ(lines[0]["inspect"], "Main\uFFFDUIPanel");
    // The bad byte is not dropped for the lookup, or the path would find MainUIPanel.
    EXPECT_EQ(lines[0]["exists"], false);
    EXPECT_EQ(lines[1]["refused"], "no object at Main\uFFFDUIPanel");
}

TEST(HeadlessDriverTest, LevelAfterDailyPlaysAFixedLevelAndKeepsItsProgress)
{
    std::string folder = MakeTempFolder();
    std::vector<std::string> args = {"--headless", "--profile", folder + "/p.db", "--date", "2026-12-23", "--script", "-"};
    // Level 1 on a fresh profile is the tutorial: its highlight takes the two taps.
    ProgramResult r = Game(args, "daily 1 1\nlevel 1\nwait 1.1\ndump\n"
                                 "tap NewBieGuidePanel/myClickImg\ntap NewBieGuidePanel/myClickImg\nwait 5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
    // Only the two dumps print; the daily level, the fixed level, the waits and the accepted taps
    // are silent.
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["level"], 1);
    // The daily level was started first, so this shows that starting a fixed level clears it.
    EXPECT_TRUE(lines[0]["daily"].is_null());
    EXPECT_EQ(lines[1]["prefs"]["FixedLevel1"], 3) << "the win is stored as the fixed level's";
    EXPECT_EQ(lines[1]["prefs"]["ReadyLevel2"], 0);
    EXPECT_EQ(lines[1]["coins"], 100) << "a fixed win pays no daily reward";
    // The whole object is compared, so an additional key would fail as well.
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
    // Three states in one run: the start screen, the daily list after its button was tapped, and
    // level 2 in play.
    ProgramResult r = Game(args, "dump\ntap MainUIPanel/DailyChallengeButton\nwait 1\ndump\n"
                                 "level 2\nwait 1.1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // The key must be absent altogether, not present with an empty list.
    EXPECT_FALSE(lines[0].contains("dailyList")) << "the list has not been read yet";
    EXPECT_FALSE(lines[0].contains("score"));
    EXPECT_EQ(lines[1]["dailyList"], Json::parse(R"(["1,0,0", "2,0", "3,0", "4,0", "5,0"])"));
    EXPECT_FALSE(lines[2].contains("score")) << "only while the level-complete screen is shown";
    fs::remove_all(folder);
}

} // namespace
} // namespace Rillway::Testing
