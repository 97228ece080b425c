// Every file and flag a player or a level designer can hand the programs: a bad
// one is refused with one line naming it and the place, status 2, and nothing
// written: the profile, the pipeline's outputs and every other file of the
// folder stay byte for byte as they were.
#include "support/RunProgram.h"

#include "support/ReadFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;

// Root writes whatever a folder's mode says: the rows that need an ordinary user
// run as "nobody", every one of its ids (a process that changed only its
// effective one could not be traced by the sanitizers' leak check).
const char* const kAsNobody[] = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};

// One refused input. Every text may name the test's folder as {dir}.
struct Row {
    // Label for the failure trace in ExpectRefused; it never reaches the program. Rows are written
    // as positional braces, so the order of the members below is part of every row: a member put
    // in the middle would shift the values of the rows that give `env`, `asNobody` or
    // `fullOutput`.
    std::string name;
    // The program and its arguments.
    std::vector<std::string> command;
    // The one line it answers, without its line feed.
    std::string line;
    // Spoils the data folder or makes the row's own files in {dir}/row.
    std::function<void()> spoil = {};
    // Sent to standard input whether or not the command reads it. The default is a command a
    // running game would answer, so the check for empty output also catches a game that started in
    // spite of the bad input. The pipeline's rows pass an empty text instead.
    std::string input = "dump\n";
    // NAME=VALUE settings besides the data folder.
    std::vector<std::string> env = {};
    // Run as an ordinary user, whom a folder's modes bind; a test of such rows
    // first checks that one can be had.
    bool asNobody = false;
    // Standard output is /dev/full.
    bool fullOutput = false;
};

// The game with a profile, a date and a script from standard input, then `args`
// (a flag given again takes the later value).
std::vector<std::string> GameCommand(const std::vector<std::string>& args)
{
    // The last "-" makes the game read Row::input as its script. The {dir} marks stay in the text
    // until Run fills them in. As `args` go to the very end, GameCommand({"--date"}) gives a flag
    // with nothing after it, which is how a missing value is tested.
    std::vector<std::string> command = {RILLWAY_BINARY,  "--headless", "--profile", "{dir}/profile.db",
                                        "--date",        "2026-12-23", "--script",  "-"};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

std::vector<std::string> GenCommand(const std::vector<std::string>& args)
{
    // Adds no flags of its own, unlike the game's helper: the first word of `args` is the
    // subcommand, and each row spells out its seed, folder and job count.
    std::vector<std::string> command = {RILLWAY_GEN_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

// Replaces the whole content and keeps the bytes as given. Opening a path follows a symbolic link,
// so a linked data file must be removed before it is written here, or the shipped file behind the
// link would change.
void WriteBytes(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A folder holding a player's profile, a pipeline's outputs and a copy of the
// game's data made of links to the shipped files, so that one file at a time
// can be replaced by a damaged one.
class BadInputTest : public testing::Test {
protected:
    // Lets the programs make the starting state themselves: a first game makes the profile, `run
    // --init` the export files and `generate` a level. Each of these runs is asserted, because a
    // later refusal would prove nothing if the same programs already failed on good input.
    void SetUp() override
    {
        m_dir = MakeTempFolder();
        // Every path below is built by appending to this name. With an empty one they would begin
        // at the root of the file system, as in "/data", and ResetData removes such folders.
        ASSERT_FALSE(m_dir.empty());
        // The ordinary user reaches the fixtures, as a player reaches their own files.
        fs::permissions(m_dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        // Has to come before the first Run, which points RILLWAY_DATA_DIR at the folder made here.
        ResetData();
        // Leaves {dir}/profile.db behind, so the refused rows that name it meet an existing
        // profile whose bytes Snapshot can compare.
        const ProgramResult first = Run({"first start", GameCommand({}), ""});
        ASSERT_EQ(first.status, 0) << first.err;
        // The fixed seed and the single job keep the exports the same from one test to the next,
        // and 20 candidates keep the run short.
        const std::vector<std::string> run = {"run", "--init", "--out", "{dir}/out", "--seed", "1", "--candidates", "20",
                                              "--jobs", "1"};
        const ProgramResult exports = Run({"exports", GenCommand(run), ""});
        ASSERT_EQ(exports.status, 0) << exports.err;
        const ProgramResult level = Run({"a level", GenCommand({"generate", "--seed", "7"}), ""});
        ASSERT_EQ(level.status, 0) << level.err;
        // `generate` is given no output file here, so the level is taken from its standard output.
        // The render rows read it from this path.
        WriteBytes(m_dir + "/level.txt", level.out);
        // Not real catalogues: rows name these two files as outputs that must not be touched, so
        // any recognisable bytes will do.
        WriteBytes(m_dir + "/out/fixed.json", "the old fixed catalogue");
        WriteBytes(m_dir + "/out/daily.json", "the old daily catalogue");
        // A folder that takes no new file from an ordinary user.
        fs::create_directory(m_dir + "/ro");
        // Without options fs::copy takes the files directly inside the folder and does not descend
        // into subfolders. Because of this copy, the pipeline's rows for {dir}/ro meet old outputs
        // there, not just an empty folder.
        fs::copy(m_dir + "/out", m_dir + "/ro");
        WriteBytes(m_dir + "/ro/Bg.wav", "an old sound");
        // Mode 0555: everyone may list and enter the folder, nobody may add, rename or remove
        // entries. It is set last, because a test run by an ordinary user could not make the
        // copies above afterwards.
        fs::permissions(m_dir + "/ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    // Gives the owner the write permission back, without which an ordinary user could not delete
    // the files inside {dir}/ro when the test folder is cleared away.
    void TearDown() override { fs::permissions(m_dir + "/ro", fs::perms::owner_write, fs::perm_options::add); }

    std::string Filled(std::string text) const
    {
        // Replaces every mark, searching again from the start each time; this ends because the
        // folder's own name holds no {dir}. The 5 is the length of the mark. With m_dir "/tmp/a",
        // "{dir}/row/s.script" becomes "/tmp/a/row/s.script", and a text without a mark comes back
        // unchanged.
        for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
            text.replace(at, 5, m_dir);
        return text;
    }
    std::string Data() const { return m_dir + "/data"; }
    std::string RowFile(const std::string& name) const { return m_dir + "/row/" + name; }

    // The shipped data again, as links, and an empty folder for the row.
    void ResetData() const
    {
        // remove_all deletes symbolic links and not what they point to, so the shipped files
        // survive this.
        fs::remove_all(Data());
        // `scene` is made as a real folder holding links. Were it one link to the shipped folder,
        // removing and writing a scene file in a test would act on the shipped files themselves.
        fs::create_directories(Data() + "/scene");
        // The shipped `scene` entry is left out of this loop, since a link of that name would
        // clash with the folder made just above and create_symlink would throw.
        for (const fs::directory_entry& entry : fs::directory_iterator(RILLWAY_DATA_DIR))
            if (entry.path().filename() != "scene")
                fs::create_symlink(entry.path(), Data() + "/" + entry.path().filename().string());
        for (const fs::directory_entry& entry : fs::directory_iterator(std::string(RILLWAY_DATA_DIR) + "/scene"))
            fs::create_symlink(entry.path(), Data() + "/scene/" + entry.path().filename().string());
        // Rows leave files, folders and FIFOs in here. Clearing it keeps one row's leavings from
        // deciding the outcome of the next.
        fs::remove_all(m_dir + "/row");
        fs::create_directory(m_dir + "/row");
    }
    // Data file `name` with `text` in place of the shipped one.
    void SpoilData(const std::string& name, const std::string& text) const
    {
        // Removes the link, not the shipped file. Skipping this step would make the write below go
        // through the link and damage the shipped data for every later test.
        fs::remove(Data() + "/" + name);
        WriteBytes(Data() + "/" + name, text);
    }
    // The shipped file `name` with `replace` replaced by `with`.
    void EditData(const std::string& name, const std::string& replace, const std::string& with) const
    {
        // Starts from the shipped file and not from the copy in the test's folder, so edits do not
        // add up: a second call for the same file undoes the first.
        std::string text = ReadFile(std::string(RILLWAY_DATA_DIR) + "/" + name);
        // Only the first occurrence is changed. The row that edits "duration" relies on this: its
        // expected line names PanelIn_MainUIPanel, the clip where the first duration stands.
        const std::size_t at = text.find(replace);
        // Tells of shipped data that no longer holds the text a row edits; otherwise `replace`
        // would throw at a position past the end. The assertion leaves only this function, so the
        // row still runs, on unspoiled data, and fails its other checks as well.
        ASSERT_NE(at, std::string::npos) << name << " holds no " << replace;
        SpoilData(name, text.replace(at, replace.size(), with));
    }
    void WriteRowFile(const std::string& name, const std::string& text) const { WriteBytes(RowFile(name), text); }
    // The pipeline's outputs again in the row's folder.
    void CopyOut() const
    {
        // ResetData has already made {dir}/row, so the content of `out` lands directly in it, and
        // a row can then damage one file of an otherwise complete set.
        fs::copy(m_dir + "/out", m_dir + "/row", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Every entry of the folder: its kind, and a file's bytes or a link's target.
    std::map<std::string, std::string> Snapshot() const
    {
        // Keyed by the path relative to the test's folder and kept sorted, so two snapshots
        // compare equal whatever order the directory iterator visits the entries in.
        std::map<std::string, std::string> entries;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_dir)) {
            // Looks at the entry itself and does not follow links. A followed link would look like
            // a regular file, and a program that replaced a link with a file of the same bytes
            // would go unnoticed.
            const fs::file_status status = entry.symlink_status();
            std::string& seen = entries[fs::relative(entry.path(), m_dir).string()];
            // For folders, FIFOs and other kinds this number is the whole record. A FIFO in
            // particular must not be read here: opening one that has no writer would block the
            // test. Times and permissions are not recorded, so a change to those alone does not
            // count as a write.
            seen = std::to_string(static_cast<int>(status.type())) + ":";
            if (fs::is_regular_file(status))
                seen += ReadFile(entry.path());
            else if (fs::is_symlink(status))
                seen += fs::read_symlink(entry.path()).string();
        }
        return entries;
    }

    // Wraps the row's command from the inside out: the program and its arguments, then setpriv for
    // an ordinary user, then env with the settings, and around all of it a shell when the output
    // goes to /dev/full. A row with `asNobody`, run by root, becomes: /usr/bin/env
    // RILLWAY_DATA_DIR=... /usr/bin/setpriv --reuid=65534 ... program arguments.
    ProgramResult Run(const Row& row) const
    {
        // env takes leading NAME=VALUE words as settings and the first other word as the program,
        // so the settings must stand before setpriv and the command. A row's own settings follow
        // the data folder and would win over it if they used the same name.
        std::vector<std::string> args = {"RILLWAY_DATA_DIR=" + Data()};
        args.insert(args.end(), row.env.begin(), row.env.end());
        // Changing ids takes root's rights. A test already run by an ordinary user is bound by the
        // folder's modes anyway, so the command goes without setpriv.
        if (row.asNobody && geteuid() == 0)
            args.insert(args.end(), std::begin(kAsNobody), std::end(kAsNobody));
        args.insert(args.end(), row.command.begin(), row.command.end());
        std::string program = "/usr/bin/env";
        if (row.fullOutput) {
            // `sh -c` takes the first word after its script as $0, which is why "sh" stands there;
            // "$@" then begins with /usr/bin/env. `exec` puts the program in the shell's place, so
            // the exit status is the program's own. Only standard output is redirected, and the
            // error line is still captured.
            args.insert(args.begin(), {"-c", "exec \"$@\" > /dev/full", "sh", program});
            program = "/bin/sh";
        }
        // Filled in last, once the line is complete, so that {dir} works in settings such as
        // XDG_DATA_HOME as well as in arguments.
        for (std::string& word : args)
            word = Filled(word);
        return RunProgram(program, args, row.input);
    }

    // The heart of the class. For each row it renews the data, lets the row do its damage, records
    // the folder, runs the program and compares status, both output streams and the folder. The
    // checks do not stop the loop, so one failing row does not hide the others.
    void ExpectRefused(const std::vector<Row>& rows) const
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Comes before `spoil`, since it would wipe out the damage and the files the row has
            // just made.
            ResetData();
            if (row.spoil)
                row.spoil();
            // Taken after the row's own damage, so that any difference found later is the
            // program's doing.
            const std::map<std::string, std::string> before = Snapshot();
            const ProgramResult refused = Run(row);
            EXPECT_EQ(refused.status, 2);
            // Compares all of standard error, so a second line, a missing line feed or a different
            // path fails the row. The expected line passes through Filled just as the command
            // does, which lets both name the folder as {dir}.
            EXPECT_EQ(refused.err, Filled(row.line) + "\n");
            EXPECT_EQ(refused.out, "");
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both maps on a failure,
            // with the bytes of every file in the folder.
            EXPECT_TRUE(Snapshot() == before) << "a file was written";
        }
    }

    std::string m_dir;
};

TEST_F(BadInputTest, TheGamesCommandLine)
{
    // Most rows repeat a flag that GameCommand already gave and rely on the later value. The two
    // about a missing script spell out their own command, because GameCommand always supplies one.
    // The numbers sit just outside their limits: 18446744073709551616 is 2^64, one more than the
    // largest seed, and February 2026 ends on the 28th, so "2026-02-30" has the right form but is
    // no day.
    ExpectRefused({
        {"a day past the month's end", GameCommand({"--date", "2026-02-30"}),
         "rillway: --date: \"2026-02-30\" is not a date YYYY-MM-DD"},
        {"a two-digit year", GameCommand({"--date", "26-12-23"}),
         "rillway: --date: \"26-12-23\" is not a date YYYY-MM-DD"},
        {"a date with no value", GameCommand({"--date"}),
         "rillway: --date needs a date YYYY-MM-DD"},
        {"a negative seed", GameCommand({"--seed", "-1"}),
         "rillway: --seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {"a seed past 64 bits", GameCommand({"--seed", "18446744073709551616"}),
         "rillway: --seed: \"18446744073709551616\" is not a whole number from 0 to 18446744073709551615"},
        {"a seed in exponent form", GameCommand({"--seed", "1e3"}),
         "rillway: --seed: \"1e3\" is not a whole number from 0 to 18446744073709551615"},
        {"a video driver that is not offscreen", GameCommand({"--video", "sideways"}),
         "rillway: --video takes one value: offscreen"},
        {"a probe address that is not http", GameCommand({"--probe-url", "ftp://127.0.0.1/"}),
         "rillway: --probe-url: \"ftp://127.0.0.1/\" is not an http:// or https:// address"},
        {"an unknown flag", GameCommand({"--frobnicate"}),
         "rillway: unknown option \"--frobnicate\" (--help lists them)"},
        {"a word that is no flag", GameCommand({"level3"}),
         "rillway: \"level3\" is no option (--help lists them; a script is --script FILE)"},
        {"an empty profile name", GameCommand({"--profile", ""}),
         "rillway: --profile needs a file name"},
        {"an empty prefs name", GameCommand({"--prefs", ""}),
         "rillway: --prefs needs a JSON file"},
        {"headless with no script", {RILLWAY_BINARY, "--headless", "--profile", "{dir}/profile.db"},
         "rillway: --headless needs --script FILE (or - for standard input)"},
        {"a script flag with no file", {RILLWAY_BINARY, "--headless", "--script"},
         "rillway: --script needs a file name (or - for standard input)"},
    });
}

TEST_F(BadInputTest, TheScript)
{
    // Faults in a script are reported as name:line, with "(standard input)" as the name when the
    // script is "-". Where a row gives its own input but nothing to spoil, the {} holds the place
    // of `spoil`. 2147483648 is 2^31, one past the largest 32-bit integer, and "tap " with 5000
    // letters makes 5004 characters against a limit of 4096.
    ExpectRefused({
        {"no such file", GameCommand({"--script", "{dir}/row/none.script"}),
         "rillway: the script {dir}/row/none.script cannot be read: no such file or directory"},
        {"a folder", GameCommand({"--script", "{dir}/row"}),
         "rillway: the script {dir}/row cannot be read: it is a folder"},
        {"an unknown command on line 2", GameCommand({"--script", "{dir}/row/s.script"}),
         "rillway: {dir}/row/s.script:2: unknown command \"jump\"; the commands are advert, animator, daily, dump, "
         "help, inspect, key, level, log, shot, tap, tapcell, wait",
         [&] { WriteRowFile("s.script", "dump\njump 3\n"); }},
        {"a control character in a command", GameCommand({}),
         "rillway: (standard input):1: unknown command \"dump\\x01\"; the commands are advert, animator, daily, dump, "
         "help, inspect, key, level, log, shot, tap, tapcell, wait",
         {}, "dump\x01\n"},
        {"a negative wait", GameCommand({}),
         "rillway: (standard input):1: \"-1\" is not a number of seconds",
         {}, "wait -1\n"},
        {"a level past 32 bits", GameCommand({}),
         "rillway: (standard input):1: \"2147483648\" is not a whole number from -2147483648 to 2147483647",
         {}, "level 2147483648\n"},
        {"a script that runs on", GameCommand({}),
         "rillway: (standard input):1000001: the script runs on past 1000000 lines or 256 MiB",
         {}, [] {
             // Called on the spot while the list is being built, so the row holds the finished
             // text. Counting from 0 to 1000000 inclusive gives 1000001 lines, one more than
             // allowed, and the refusal names exactly that line. At 5 bytes a line this is about 5
             // MB, far below 256 MiB, so it is the line limit that answers.
             std::string lines;
             for (int line = 0; line <= 1000000; ++line)
                 lines += "dump\n";
             return lines;
         }()},
        {"a line that runs on", GameCommand({}),
         "rillway: (standard input):1: a line longer than 4096 characters",
         {}, "tap " + std::string(5000, 'x') + "\n"},
    });
}

// Covers each data file in two ways: SpoilData puts in text that breaks off, to reach the JSON
// parser's error, and EditData changes one spot of the shipped file, to reach the checks on its
// content. The last two rows start without --headless, on the offscreen video driver, and the very
// last gives no --script, so the opening script is read.
TEST_F(BadInputTest, TheGamesOwnFiles)
{
    // Several edits keep the old value under a spare key so that the file stays valid JSON:
    // "children": [ turns into "children": 5, "was": [ and the list that follows belongs to "was".
    // The columns in the parse errors follow from the spoiled text: {"name": with its trailing
    // space is 9 characters long, so the end of input is met at column 10. The lambdas run inside
    // ExpectRefused, after the data has been renewed.
    ExpectRefused({
        {"malformed scene", GameCommand({}),
         "rillway: {dir}/data/scene/scene.json: malformed JSON: parse error at line 1, column 10: syntax error while "
         "parsing value - unexpected end of input; expected '[', '{', or a literal",
         [&] { SpoilData("scene/scene.json", "{\"name\": "); }},
        {"a panel's children not a list", GameCommand({}),
         "rillway: {dir}/data/scene/MainUIPanel.json: object GameRoot/MainUIPanel: children: expected a list, found 5",
         [&] { EditData("scene/MainUIPanel.json", "\"children\": [", "\"children\": 5, \"was\": ["); }},
        {"a component with no type", GameCommand({}),
         "rillway: {dir}/data/scene/MainUIPanel.json: object GameRoot/MainUIPanel: components: each must be an "
         "object with its \"type\", found 7",
         [&] { EditData("scene/MainUIPanel.json", "\"components\": [", "\"components\": [7, "); }},
        {"an unknown component", GameCommand({}),
         "rillway: {dir}/data/scene/MainUIPanel.json: object GameRoot/MainUIPanel: unknown component type \"lingo\"",
         [&] { EditData("scene/MainUIPanel.json", "\"type\": \"lang\"", "\"type\": \"lingo\""); }},
        {"a flag that is no boolean", GameCommand({}),
         "rillway: {dir}/data/scene/MainUIPanel.json: object GameRoot/MainUIPanel: active: type must be boolean, but "
         "is string",
         [&] { EditData("scene/MainUIPanel.json", "\"active\": false", "\"active\": \"no\""); }},
        {"an include of a missing file", GameCommand({}),
         "rillway: {dir}/data/scene/MainPanel.json: cannot be read: no such file or directory",
         [&] { EditData("scene/scene.json", "MainUIPanel.json", "MainPanel.json"); }},
        {"a scene file that is a folder", GameCommand({}),
         "rillway: {dir}/data/scene/MainUIPanel.json: cannot be read: it is a folder",
         [&] {
             // The link has to give way before a folder can take its name. The scene's include
             // then still finds an entry called MainUIPanel.json, but one that cannot be read as a
             // file.
             fs::remove(Data() + "/scene/MainUIPanel.json");
             fs::create_directory(Data() + "/scene/MainUIPanel.json");
         }},
        {"malformed clips", GameCommand({}),
         "rillway: {dir}/data/animations.json: malformed JSON: parse error at line 1, column 12: syntax error while "
         "parsing object key - unexpected end of input; expected string literal",
         [&] { SpoilData("animations.json", "{\"clips\": {"); }},
        {"clips as a list", GameCommand({}),
         "rillway: {dir}/data/animations.json: (top): expected an object, found []",
         [&] { SpoilData("animations.json", "[]"); }},
        {"a clip's duration as text", GameCommand({}),
         "rillway: {dir}/data/animations.json: clips.PanelIn_MainUIPanel.duration: type must be number, but is string",
         [&] { EditData("animations.json", "\"duration\": ", "\"duration\": \"long\", \"was\": "); }},
        {"a clip's duration past a float", GameCommand({}),
         "rillway: {dir}/data/animations.json: clips.PanelIn_MainUIPanel.duration: must be a number of seconds from "
         "0 to 3600, found 1e+300",
         [&] { EditData("animations.json", "\"duration\": ", "\"duration\": 1e300, \"was\": "); }},
        {"a controller naming no clip", GameCommand({}),
         "rillway: {dir}/data/animations.json: controllers.Root.MainUIPanel: names a missing clip \"PanelIn_Nowhere\"",
         [&] { EditData("animations.json", "\"PanelIn_MainUIPanel\",", "\"PanelIn_Nowhere\","); }},
        {"malformed captions", GameCommand({}),
         "rillway: {dir}/data/strings.json: malformed JSON: parse error at line 1, column 9: syntax error while "
         "parsing object key - unexpected end of input; expected string literal",
         [&] { SpoilData("strings.json", "{\"en\": {"); }},
        {"a caption Turkish lacks", GameCommand({}),
         "rillway: {dir}/data/strings.json: language \"tr\" has no caption for \"menu.play\", which \"en\" has",
         [&] { EditData("strings.json", "\"menu.play\": \"Oyna\",", ""); }},
        {"a caption whose placeholder Turkish renames", GameCommand({}),
         "rillway: {dir}/data/strings.json: language \"tr\", key \"hud.level\": the placeholders differ from those "
         "of \"en\"",
         [&] { EditData("strings.json", "\"SEV\xC4\xB0YE {level}\"", "\"SEV\xC4\xB0YE {seviye}\""); }},
        {"malformed sound list", GameCommand({}),
         "rillway: {dir}/data/audio.json: malformed JSON: parse error at line 1, column 11: syntax error while "
         "parsing value - unexpected end of input; expected '[', '{', or a literal",
         [&] { SpoilData("audio.json", "{\"clips\": "); }},
        {"a sound's length as text", GameCommand({}),
         "rillway: {dir}/data/audio.json: clips.bg: must be a number of seconds from 0 to 600, found \"long\"",
         [&] { EditData("audio.json", "32.0", "\"long\""); }},
        {"a sound's length past ten minutes", GameCommand({}),
         "rillway: {dir}/data/audio.json: clips.bg: must be a number of seconds from 0 to 600, found 1e+30",
         [&] { EditData("audio.json", "32.0", "1e30"); }},
        {"a sound left out", GameCommand({}),
         "rillway: {dir}/data/audio.json: clips.rate: missing",
         [&] { EditData("audio.json", "\"rate\": 1.2,", ""); }},
        {"malformed advert configuration", GameCommand({}),
         "rillway: {dir}/data/AdsData.json: malformed JSON: parse error at line 1, column 18: syntax error while "
         "parsing value - unexpected end of input; expected '[', '{', or a literal",
         [&] { SpoilData("AdsData.json", "{\"adsDataInfo\": ["); }},
        {"an advert rule out of range", GameCommand({}),
         "rillway: {dir}/data/AdsData.json: showAdsDataInfo[2].count: 1e+07 is outside -1e+06 to 1e+06",
         [&] { EditData("AdsData.json", "\"count\": 2,", "\"count\": 1e7,"); }},
        {"the window's sound list left out a sound",
         {RILLWAY_BINARY, "--video", "offscreen", "--profile", "{dir}/profile.db", "--script", "-"},
         "rillway: {dir}/data/audio.json: clips.rate: missing",
         [&] { EditData("audio.json", "\"rate\": 1.2,", ""); }},
        {"an opening with an unknown command",
         {RILLWAY_BINARY, "--video", "offscreen", "--profile", "{dir}/profile.db"},
         "rillway: {dir}/data/opening.script:2: unknown command \"wobble\"; the commands are advert, animator, "
         "daily, dump, help, inspect, key, level, log, shot, tap, tapcell, wait",
         [&] { SpoilData("opening.script", "wait 1\nwobble\n"); }},
    });
}

TEST_F(BadInputTest, TheFilesTheCommandLineNames)
{
    // {dir}/row always exists, so it serves as the folder given where a file is wanted, and
    // {dir}/row/none.* as the missing file. 4294967296 is 2^32, too large for a 32-bit integer.
    // For the default profile XDG_DATA_HOME points at a regular file, so no folder can be made
    // below it. The full-disk row lists {}, false and true only to reach `fullOutput`, the last
    // member of Row.
    ExpectRefused({
        {"an advert configuration that is not there", GameCommand({"--ads-config", "{dir}/row/none.json"}),
         "rillway: {dir}/row/none.json: cannot be read: no such file or directory"},
        {"an advert configuration that is a folder", GameCommand({"--ads-config", "{dir}/row"}),
         "rillway: {dir}/row: cannot be read: it is a folder"},
        {"an advert configuration with an ftp probe", GameCommand({"--ads-config", "{dir}/row/ads.json"}),
         "rillway: {dir}/row/ads.json: probeUrl: \"ftp://x/\" is not an http:// or https:// address",
         [&] { WriteRowFile("ads.json", R"({"adsDataInfo": [], "showAdsDataInfo": [], "probeUrl": "ftp://x/"})"); }},
        {"a simulation with a fill past 1", GameCommand({"--ads-sim", "{dir}/row/sim.json"}),
         "rillway: {dir}/row/sim.json: AdsAdmob.fill: 2 is outside 0 to 1",
         [&] { WriteRowFile("sim.json", R"({"AdsAdmob": {"fill": 2}})"); }},
        {"a malformed simulation", GameCommand({"--ads-sim", "{dir}/row/sim.json"}),
         "rillway: {dir}/row/sim.json: malformed JSON: parse error at line 1, column 2: syntax error while parsing "
         "object key - unexpected end of input; expected string literal",
         [&] { WriteRowFile("sim.json", "{"); }},
        {"a simulation that is a folder", GameCommand({"--ads-sim", "{dir}/row"}),
         "rillway: {dir}/row: cannot be read: it is a folder"},
        {"prefs with a fraction", GameCommand({"--prefs", "{dir}/row/p.json"}),
         "rillway: --prefs {dir}/row/p.json: \"PlayerCoins\" must be a 32-bit integer or a string, not 1.5",
         [&] { WriteRowFile("p.json", R"({"PlayerCoins": 1.5})"); }},
        {"prefs past 32 bits", GameCommand({"--prefs", "{dir}/row/p.json"}),
         "rillway: --prefs {dir}/row/p.json: \"PlayerCoins\" must be a 32-bit integer or a string, not 4294967296",
         [&] { WriteRowFile("p.json", R"({"PlayerCoins": 4294967296})"); }},
        {"prefs as a list", GameCommand({"--prefs", "{dir}/row/p.json"}),
         "rillway: --prefs {dir}/row/p.json: expected a JSON object of keys to integers or strings",
         [&] { WriteRowFile("p.json", "[1, 2]"); }},
        {"prefs that are not there", GameCommand({"--prefs", "{dir}/row/none.json"}),
         "rillway: --prefs {dir}/row/none.json: cannot be read: no such file or directory"},
        {"prefs that are a folder", GameCommand({"--prefs", "{dir}/row"}),
         "rillway: --prefs {dir}/row: cannot be read: it is a folder"},
        {"a level file that is not there", GameCommand({"--level-file", "{dir}/row/none.txt"}),
         "rillway: {dir}/row/none.txt: cannot be read: no such file or directory"},
        {"a level file that is a folder", GameCommand({"--level-file", "{dir}/row"}),
         "rillway: {dir}/row: cannot be read: it is a folder"},
        {"a level file of two rows", GameCommand({"--level-file", "{dir}/row/two.json"}),
         "rillway: {dir}/row/two.json: cells: must be a list of 8 rows",
         [&] { WriteRowFile("two.json", R"({"cells": [[5, 0, 4, 0], [6, 1, 0, 0]]})"); }},
        {"the profile is a folder", GameCommand({"--profile", "{dir}/row"}),
         "rillway: --profile {dir}/row: it is a folder, not a regular file"},
        {"the profile is a FIFO", GameCommand({"--profile", "{dir}/row/fifo"}),
         "rillway: --profile {dir}/row/fifo: it is a FIFO, not a regular file",
         [&] { ASSERT_EQ(mkfifo(RowFile("fifo").c_str(), 0644), 0); }},
        {"the profile is a device", GameCommand({"--profile", "/dev/null"}),
         "rillway: --profile /dev/null: it is a device, not a regular file"},
        {"the profile's folder is a file", GameCommand({"--profile", "{dir}/row/file/profile.db"}),
         "rillway: --profile {dir}/row/file/profile.db: its folder {dir}/row/file cannot be made (Not a directory)",
         [&] { WriteRowFile("file", "a file"); }},
        {"the default profile's folder is a file", {RILLWAY_BINARY, "--headless", "--script", "-"},
         "rillway: the profile {dir}/row/file/rillway/profile.db: its folder {dir}/row/file/rillway cannot be made "
         "(Not a directory)",
         [&] { WriteRowFile("file", "a file"); }, "dump\n", {"XDG_DATA_HOME={dir}/row/file"}},
        {"output to a full disk", GameCommand({}),
         "rillway: standard output cannot be written",
         {}, "dump\n", {}, false, true},
    });
}

// The counterpart of the refusals: missing folders on the way to a profile are made, both for a
// path given with --profile and for the default one below XDG_DATA_HOME. In each case two levels
// are missing, such as saves and saves/rillway.
TEST_F(BadInputTest, AMissingProfileFolderIsMadeForANewPlayer)
{
    // The second of each pair is the profile's path below {dir}/row. The rows leave `line` empty
    // because Run does not use it; only ExpectRefused does.
    const std::vector<std::pair<Row, std::string>> cases = {
        {{"named", GameCommand({"--profile", "{dir}/row/saves/rillway/profile.db"}), ""}, "saves/rillway/profile.db"},
        {{"the default", {RILLWAY_BINARY, "--headless", "--script", "-"}, "", {}, "dump\n", {"XDG_DATA_HOME={dir}/row/xdg"}},
         "xdg/rillway/profile.db"},
    };
    for (const auto& [row, made] : cases) {
        SCOPED_TRACE(row.name);
        // Run is called directly here, so the renewal that ExpectRefused does for its rows has to
        // be done by hand.
        ResetData();
        const ProgramResult played = Run(row);
        EXPECT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(played.err, "");
        EXPECT_TRUE(fs::is_regular_file(RowFile(made)));
    }
}

TEST_F(BadInputTest, WhatAnOrdinaryUserCannotWrite)
{
    // Only root needs setpriv; an ordinary user runs the rows as they are. Without this check env
    // would fail to find the program and every row would report a wrong status, though nothing is
    // wrong with the programs under test.
    if (geteuid() == 0 && !fs::exists(kAsNobody[0]))
        GTEST_SKIP() << "no setpriv to run the programs as an ordinary user";
    // The mode of {dir}/ro bars new entries in the folder; the old outputs inside it are there to
    // show that they stay as they were. Both `run` rows on the existing folder must give the same
    // single line, whether one job or two were asked for, and must give it before any candidate is
    // made. `sounds` stops at Bg.wav and reports that file alone.
    ExpectRefused({
        {"a new profile in a folder without rights", GameCommand({"--profile", "{dir}/ro/profile.db"}),
         "rillway: --profile {dir}/ro/profile.db: its folder {dir}/ro cannot be written (Permission denied)",
         {}, "dump\n", {}, true},
        {"a profile folder that cannot be made", GameCommand({"--profile", "{dir}/ro/new/profile.db"}),
         "rillway: --profile {dir}/ro/new/profile.db: its folder {dir}/ro/new cannot be made (Permission denied)",
         {}, "dump\n", {}, true},
        {"build-fixed into a folder without rights",
         GenCommand({"build-fixed", "--seed", "1", "--count", "1", "--out", "{dir}/ro/fixed.json"}),
         "{dir}/ro/fixed.json: cannot be written: permission denied",
         {}, "", {}, true},
        {"run into a folder without rights",
         GenCommand({"run", "--out", "{dir}/ro", "--seed", "1", "--candidates", "50", "--jobs", "1"}),
         "run: {dir}/ro/DailyChallengeLevel1.cs: the export file cannot be written: permission denied; no candidate "
         "was made",
         {}, "", {}, true},
        {"run with jobs into a folder without rights",
         GenCommand({"run", "--out", "{dir}/ro", "--seed", "1", "--candidates", "50", "--jobs", "2"}),
         "run: {dir}/ro/DailyChallengeLevel1.cs: the export file cannot be written: permission denied; no candidate "
         "was made",
         {}, "", {}, true},
        {"run making its folder without rights", GenCommand({"run", "--init", "--out", "{dir}/ro/new", "--candidates", "50"}),
         "run: {dir}/ro/new: the folder cannot be made (Permission denied)",
         {}, "", {}, true},
        {"build-daily into a folder without rights",
         GenCommand({"build-daily", "--from", "{dir}/out", "--out", "{dir}/ro/daily.json"}),
         "build-daily: {dir}/ro/daily.json: cannot be written: permission denied",
         {}, "", {}, true},
        {"render into a folder without rights", GenCommand({"render", "{dir}/level.txt", "--out", "{dir}/ro/level.png"}),
         "render: {dir}/ro/level.png: cannot be written: permission denied",
         {}, "", {}, true},
        {"sounds into a folder without rights", GenCommand({"sounds", "--out", "{dir}/ro"}),
         "sounds: {dir}/ro/Bg.wav: cannot be written: permission denied",
         {}, "", {}, true},
    });
}

TEST_F(BadInputTest, ThePipelinesCommandLine)
{
    // Rows pass "" for `input` so that a subcommand reading standard input gets nothing unless the
    // row means it to, as the `solve` row with a stray cell does. Two jobs from seed
    // 18446744073709551615 would need a seed one past the 64-bit limit, so the largest start for
    // two jobs is one lower, as the message says. Outputs inside {dir}/out already exist, and the
    // snapshot shows whether a refused command touched them.
    ExpectRefused({
        {"an unknown subcommand", GenCommand({"frobnicate"}),
         "rillway-gen: unknown subcommand \"frobnicate\"; the subcommands are build-fixed, validate, solve, "
         "generate, run, build-daily, sounds, render (--help tells more)",
         {}, ""},
        {"build-fixed with no --out", GenCommand({"build-fixed", "--seed", "1"}),
         "build-fixed: --out is required (--help tells more)",
         {}, ""},
        {"build-fixed with 0 levels",
         GenCommand({"build-fixed", "--seed", "1", "--count", "0", "--out", "{dir}/out/fixed.json"}),
         "build-fixed: --count: Value 0 not in range 1 to 10000 (--help tells more)",
         {}, ""},
        {"build-fixed with a negative seed", GenCommand({"build-fixed", "--seed", "-1", "--out", "{dir}/out/fixed.json"}),
         "build-fixed: --seed \"-1\" is not a whole number from 0 to 18446744073709551615",
         {}, ""},
        {"build-fixed onto a folder", GenCommand({"build-fixed", "--seed", "1", "--count", "1", "--out", "{dir}/row"}),
         "{dir}/row: cannot be written: it is a folder, not a regular file",
         {}, ""},
        {"build-fixed into a missing folder",
         GenCommand({"build-fixed", "--seed", "1", "--count", "1", "--out", "{dir}/row/none/f.json"}),
         "{dir}/row/none/f.json: cannot be written: no such file or directory",
         {}, ""},
        {"validate with no file", GenCommand({"validate"}),
         "validate: FILE is required (--help tells more)",
         {}, ""},
        {"validate a folder", GenCommand({"validate", "{dir}/row"}),
         "{dir}/row: cannot be read: it is a folder",
         {}, ""},
        {"solve with another search", GenCommand({"solve", "--variant", "fastest", "{dir}/row/l.txt"}),
         "solve: --variant fastest is unknown; it is game or solver",
         [&] { WriteRowFile("l.txt", "S> E|"); }, ""},
        {"solve a folder", GenCommand({"solve", "{dir}/row"}),
         "{dir}/row: cannot be read: it is a folder",
         {}, ""},
        {"solve a level with a stray cell", GenCommand({"solve"}),
         "standard input: cell 0x0: the cell code is not followed by \";\"",
         {}, "S> Q E|\n"},
        {"generate with a word for a seed", GenCommand({"generate", "--seed", "x"}),
         "generate: --seed \"x\" is not a whole number from 0 to 18446744073709551615",
         {}, ""},
        {"generate no levels", GenCommand({"generate", "--count", "0"}),
         "generate: --count \"0\" is not a whole number from 1",
         {}, ""},
        {"generate with a stray word", GenCommand({"generate", "--count", "1", "extra"}),
         "generate: The following argument was not expected: extra (--help tells more)",
         {}, ""},
        {"generate to a full disk", GenCommand({"generate", "--seed", "1", "--count", "2"}),
         "rillway-gen: standard output cannot be written",
         {}, "", {}, false, true},
        {"run with no jobs", GenCommand({"run", "--out", "{dir}/out", "--jobs", "0"}),
         "run: --jobs \"0\" is not a whole number from 1",
         {}, ""},
        {"run with too many jobs", GenCommand({"run", "--out", "{dir}/out", "--jobs", "2000"}),
         "run: --jobs 2000 is more than the 1024 processes a run starts at most",
         {}, ""},
        {"run with negative candidates", GenCommand({"run", "--out", "{dir}/out", "--candidates", "-1"}),
         "run: --candidates \"-1\" is not a whole number from 1",
         {}, ""},
        {"run with seeds past 64 bits",
         GenCommand({"run", "--out", "{dir}/out", "--seed", "18446744073709551615", "--jobs", "2"}),
         "run: --seed 18446744073709551615 with 2 jobs runs past the largest seed; 18446744073709551614 is the "
         "largest that --seed can be",
         {}, ""},
        {"run with an unknown flag", GenCommand({"run", "--out", "{dir}/out", "--bogus"}),
         "run: The following argument was not expected: --bogus (--help tells more)",
         {}, ""},
        {"run into a missing folder", GenCommand({"run", "--out", "{dir}/row/none", "--candidates", "50"}),
         "run: {dir}/row/none is not a folder (--init makes it and the export files)",
         {}, ""},
        {"run into a file", GenCommand({"run", "--init", "--out", "{dir}/out/fixed.json", "--candidates", "50"}),
         "run: {dir}/out/fixed.json: the folder cannot be made (Not a directory)",
         {}, ""},
        {"run on an export file without its marker",
         GenCommand({"run", "--out", "{dir}/row", "--seed", "1", "--candidates", "50", "--jobs", "1"}),
         "run: {dir}/row/DailyChallengeLevel5.cs: the export file holds no marker \xE5\x93\xA6; no candidate was made",
         [&] {
             // A complete set first, then one damaged file in the middle of it.
             // DailyChallengeLevel1.cs comes earlier and is intact, so the unchanged snapshot
             // shows that `run` looks at the export files before it writes to the first.
             CopyOut();
             WriteRowFile("DailyChallengeLevel5.cs", "// the marker was lost\n");
         },
         ""},
        {"run on an export file that is a folder",
         GenCommand({"run", "--out", "{dir}/row", "--seed", "1", "--candidates", "50", "--jobs", "1"}),
         "run: {dir}/row/DailyChallengeLevel3.cs: the export file is missing or cannot be read; no candidate was made",
         [&] {
             CopyOut();
             // The copied file must go before a folder can take its name. Unlike the row above,
             // which loses the marker, this one makes the file itself unreadable.
             fs::remove(RowFile("DailyChallengeLevel3.cs"));
             fs::create_directory(RowFile("DailyChallengeLevel3.cs"));
         },
         ""},
        {"build-daily from a missing folder",
         GenCommand({"build-daily", "--from", "{dir}/row/none", "--out", "{dir}/out/daily.json"}),
         "build-daily: {dir}/row/none/DailyChallengeLevel1.cs: cannot be read: no such file or directory",
         {}, ""},
        {"build-daily with no days",
         GenCommand({"build-daily", "--from", "{dir}/out", "--out", "{dir}/out/daily.json", "--days", "0"}),
         "build-daily: --days \"0\" is not a whole number from 1",
         {}, ""},
        {"build-daily onto a FIFO", GenCommand({"build-daily", "--from", "{dir}/out", "--out", "{dir}/row/fifo"}),
         "build-daily: {dir}/row/fifo: cannot be written: it is a FIFO, not a regular file",
         [&] { ASSERT_EQ(mkfifo(RowFile("fifo").c_str(), 0644), 0); }, ""},
        {"build-daily onto a folder", GenCommand({"build-daily", "--from", "{dir}/out", "--out", "{dir}/row"}),
         "build-daily: {dir}/row: cannot be written: it is a folder, not a regular file",
         {}, ""},
        {"build-daily from a damaged block",
         GenCommand({"build-daily", "--from", "{dir}/row", "--out", "{dir}/out/daily.json"}),
         "build-daily: {dir}/row/DailyChallengeLevel1.cs: block 1: cell 0x0: \"9,9,9\" is not a cell code (four "
         "comma-separated numbers K,F,R,X)",
         [&] {
             // Starts from real exports, so block 1 of the first file is sound except for the one
             // cell changed below.
             CopyOut();
             std::string text = ReadFile(RowFile("DailyChallengeLevel1.cs"));
             // The text searched for is 14 characters long, so the edit begins right after the
             // opening quote, at the first cell of the first block. It swaps 7 characters, the
             // length of a code of four single digits and three commas, for "9,9,9", which has one
             // number too few. That cell is the 0x0 of the expected line.
             text.replace(text.find("new string[]{\"") + 14, 7, "9,9,9");
             WriteRowFile("DailyChallengeLevel1.cs", text);
         },
         ""},
        {"render a level that is not there", GenCommand({"render", "{dir}/row/none.txt", "--out", "{dir}/row/level.png"}),
         "{dir}/row/none.txt: cannot be read: no such file or directory",
         {}, ""},
        {"render to a picture of another kind", GenCommand({"render", "{dir}/level.txt", "--out", "{dir}/row/level.gif"}),
         "render: --out {dir}/row/level.gif: a picture's name ends in .png or .svg",
         {}, ""},
        {"render onto a folder", GenCommand({"render", "{dir}/level.txt", "--out", "{dir}/row/level.png"}),
         "render: {dir}/row/level.png: cannot be written: it is a folder, not a regular file",
         [&] { fs::create_directory(RowFile("level.png")); }, ""},
        {"render into a missing folder", GenCommand({"render", "{dir}/level.txt", "--out", "{dir}/row/none/level.png"}),
         "render: {dir}/row/none/level.png: cannot be written: no such file or directory",
         {}, ""},
        {"render with a damaged scene", GenCommand({"render", "{dir}/level.txt", "--out", "{dir}/row/level.png"}),
         "{dir}/data/scene/RillwayGamePanel.json: malformed JSON: parse error at line 1, column 2: syntax error while "
         "parsing object key - unexpected end of input; expected string literal",
         [&] { SpoilData("scene/RillwayGamePanel.json", "{"); }, ""},
        {"sounds into a file", GenCommand({"sounds", "--out", "{dir}/out/fixed.json"}),
         "sounds: {dir}/out/fixed.json: the folder cannot be made (Not a directory)",
         {}, ""},
        {"sounds where one would be a folder", GenCommand({"sounds", "--out", "{dir}/row"}),
         "sounds: {dir}/row/Robot.wav: cannot be written: it is a folder, not a regular file",
         [&] {
             // Bg.wav is an ordinary old file and Robot.wav a folder. The snapshot requires the
             // old sound to survive, so the folder must be noticed before any sound is written,
             // not when its turn comes.
             WriteRowFile("Bg.wav", "an old sound");
             fs::create_directory(RowFile("Robot.wav"));
         },
         ""},
        {"sounds from a damaged sound list", GenCommand({"sounds", "--out", "{dir}/row"}),
         "sounds: {dir}/data/audio.json: clips.other: must be a number of seconds from 0 to 600, found -0.2",
         [&] { EditData("audio.json", "\"other\": 0.2", "\"other\": -0.2"); }, ""},
    });
}

} // namespace
} // namespace Rillway::Testing
