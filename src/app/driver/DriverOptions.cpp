/*
 * Turns the argument list into a filled DriverOptions, or into one line saying what is wrong with
 * it. Parse walks the words from left to right and writes values straight into the caller's
 * struct, stopping at the first bad one, so after an error the struct keeps what was set before
 * it. Dates go through ParseDate, which checks the shape of the text first and the calendar
 * second. The rule that spans two options waits until the loop is over. Files are only named here,
 * not opened.
 */
#include "app/driver/DriverOptions.h"

#include "platform/InputText.h"

#include <charconv>

namespace Rillway {

namespace {
// Checks a date against the Gregorian calendar; the year itself has no limits here.
bool DaysInMonthOk(int y, int m, int d)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This comes before the table is used: month 0 or 13 would index outside its twelve entries.
    if (m < 1 || m > 12 || d < 1)
        return false;
    // 2024 is a leap year (divides by 4, not by 100), 1900 is not (by 100 but not 400), and 2000
    // is (by 400).
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The extra day is for February alone: in 2024 the limit is 28 + 1 = 29, in 1900 it stays 28.
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}
} // namespace

// Nothing ties this text to Parse. An option added or changed there must be written here by hand,
// since the errors for unknown words send the player to --help. The string is a literal, so
// callers must not free it.
const char* DriverOptions::Help()
{
    return "usage: rillway [--script FILE|-] [--video offscreen] [--profile FILE] [--prefs FILE] [--date YYYY-MM-DD]\n"
           "               [--seed N] [--dev] [--ads-config FILE] [--ads-sim FILE] [--probe-url URL]\n"
           "               [--level-file FILE]\n"
           "       rillway --headless --script FILE|- [the same options but --video]\n"
           "\n"
           "Without --headless the game opens its window and plays until it is closed: tap (click)\n"
           "the pipes to turn them and the valve to let the water run; Escape goes back. The arrow keys\n"
           "move a focus ring over the pieces and Space or Enter taps the one it is on; Tab and\n"
           "Shift-Tab move it among the buttons, Enter presses one; H is the lightning hint, X the\n"
           "bomb, R restarts. With no display it says so and plays its opening headless (with\n"
           "--level-file, that level's board before and after its route search).\n"
           "\n"
           "  --script FILE|-   play the driver script (- reads standard input: typed at a terminal, each\n"
           "                    line runs as it is entered); in the window it runs in real time, real\n"
           "                    input mixes in, and the game ends with the script\n"
           "  --headless        no window: simulated time, the state printed as JSON lines\n"
           "  --video offscreen draw into memory instead of a window (pictures with no display)\n"
           "  --profile FILE    the player's progress (default: $XDG_DATA_HOME/rillway/profile.db, else\n"
           "                    ~/.local/share/rillway/profile.db); a file that does not exist starts afresh,\n"
           "                    its folder made when missing\n"
           "  --prefs FILE      a JSON object of keys to integers or strings, stored in the\n"
           "                    profile before start-up (e.g. {\"PlayerCoins\": 24})\n"
           "  --date YYYY-MM-DD the local date the game sees\n"
           "  --seed N          the seed of the random source\n"
           "  --dev             show the developer console over the board\n"
           "  --ads-config FILE the advert configuration to use instead of data/AdsData.json\n"
           "  --ads-sim FILE    how the simulated ad networks behave: {\"AdsAdmob\": {...}, \"AdsUnity\": {...}},\n"
           "                    each with fill (0-1), loadSeconds, adSeconds, failMessage, finish (true/false)\n"
           "  --probe-url URL   the http:// or https:// address the connectivity probe asks (none by default:\n"
           "                    the game counts as online)\n"
           "  --level-file FILE play one level from FILE, in any form rillway-gen reads or writes: the level\n"
           "                    text, {\"cells\": [...]} or a level record. It opens over the main menu; its\n"
           "                    win offers replay and close (back to the menu) and changes nothing in the\n"
           "                    profile: no stars, no progress, and the hints cost no coins\n"
           "\n"
           "A file or flag the game cannot use (the script, the files above, the profile's path, the game's\n"
           "own data in $RILLWAY_DATA_DIR or the installed data folder) is refused before it starts: one\n"
           "line names it and the place, the exit status is 2, and nothing is written. Status 1: a save or\n"
           "the game failed along the way.\n"
           "\n"
           "script commands, one a line, # starts a comment:\n"
           "  tap PATH          tap the object at PATH (from the root; the rest of the line)\n"
           "  tapcell ROW COL   tap the board piece at that cell\n"
           "  wait SECONDS      let time pass (headless: simulated, in frames of 1/60 s)\n"
           "  level N           open fixed level N as its cell in the chapter grid does\n"
           "  daily C D         open challenge C of day D as the daily list does\n"
           "  dump              print the game's state as one JSON line (in a window also frameMs,\n"
           "                    the median CPU time of the last 120 frames)\n"
           "  log               print the log lines written since the last log\n"
           "  inspect PATH      print one object (the rest of the line) as one JSON line (in a window\n"
           "                    also rect, where it is drawn in window pixels: [x, y, width, height])\n"
           "  animator PATH     print the animator on an object (the rest of the line; GameRoot is the\n"
           "                    root): every parameter set so far with its value, and the clips playing\n"
           "  advert inter|reward PLACEMENT\n"
           "                    ask for an advert as a screen does (PLACEMENT: None, Banner, FirstLoading,\n"
           "                    StartGame, EndGame, Gift, DoubleGift, HomeBack)\n"
           "  key NAME          press a key as in the window: Escape (or Back), Left, Right, Up, Down,\n"
           "                    Space, Enter, Tab, Shift+Tab, H, X, R\n"
           "  shot FILE.png     save a picture of the screen\n"
           "  help              list the commands\n";
}

std::optional<LocalDate> DriverOptions::ParseDate(const std::string& text)
{
    // The length is tested first, so the two dashes can be looked up by position. It also refuses
    // dates without padding: 2024-2-9 has 8 characters, not 10.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Left unset on purpose of speed or not, each entry is written by a successful conversion
    // before it is read, because any failure leaves the function at once.
    int parts[3];
    // Offset and width of year, month and day: "2024-02-29" is cut into "2024" at 0, "02" at 5 and
    // "29" at 8.
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const char* b = text.data() + starts[i];
        auto [p, ec] = std::from_chars(b, b + lengths[i], parts[i]);
        // from_chars stops without an error at the first character that is no digit, so "2x" would
        // pass as 2. Comparing the end pointer makes the whole field count. A leading space or
        // plus sign is an error by itself.
        if (ec != std::errc() || p != b + lengths[i])
            return std::nullopt;
    }
    if (!DaysInMonthOk(parts[0], parts[1], parts[2]))
        return std::nullopt;
    return LocalDate{parts[0], parts[1], parts[2]};
}

// An option given twice keeps its last value, as each one overwrites the field. --help is only
// noted, and the words after it are still checked.
std::optional<std::string> DriverOptions::Parse(int argc, const char* const* argv, DriverOptions& out)
{
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next word as the option's value and moves i past it, so the loop does not read
        // it again as an option. The word is taken whatever it looks like: "--profile --dev" names
        // a file "--dev". It answers false only at the end of the list, and then leaves the target
        // alone.
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        // Holds words that need converting or comparing; plain text options are written straight
        // into their fields.
        std::string v;
        if (arg == "--headless")
            out.headless = true;
        else if (arg == "--dev")
            out.dev = true;
        else if (arg == "--help" || arg == "-h")
            out.help = true;
        else if (arg == "--script") {
            if (!value(out.script))
                return "--script needs a file name (or - for standard input)";
        } else if (arg == "--profile") {
            // An empty field means "not given" to the rest of the program. Without the second
            // test, an empty word, as from an unset shell variable in quotes, would quietly select
            // the user's own profile. The file options below refuse empty words likewise.
            if (!value(out.profile) || out.profile.empty())
                return "--profile needs a file name";
        } else if (arg == "--prefs") {
            if (!value(out.prefs) || out.prefs.empty())
                return "--prefs needs a JSON file";
        } else if (arg == "--date") {
            if (!value(v))
                return "--date needs a date YYYY-MM-DD";
            // The typed text stays in v, so the message can quote it when the conversion yields
            // nothing.
            out.date = ParseDate(v);
            if (!out.date)
                return "--date: \"" + InputText::Excerpt(v) + "\" is not a date YYYY-MM-DD";
        } else if (arg == "--video") {
            // A missing word and a wrong one share one message, since there is a single valid
            // value.
            if (!value(v) || v != "offscreen")
                return "--video takes one value: offscreen";
            out.offscreen = true;
        } else if (arg == "--seed") {
            if (!value(v))
                return "--seed needs a number";
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.seed);
            // The first test catches an empty word, a minus sign (the seed is unsigned) and
            // overflow: 18446744073709551616 is one too many for 64 bits. The second catches
            // trailing characters, as in "12x", where the conversion stops after 12.
            if (ec != std::errc() || p != v.data() + v.size())
                return "--seed: \"" + InputText::Excerpt(v) + "\" is not a whole number from 0 to 18446744073709551615";
        } else if (arg == "--ads-config") {
            if (!value(out.adsConfig) || out.adsConfig.empty())
                return "--ads-config needs a file name";
        } else if (arg == "--ads-sim") {
            if (!value(out.adsSim) || out.adsSim.empty())
                return "--ads-sim needs a file name";
        } else if (arg == "--level-file") {
            if (!value(out.levelFile) || out.levelFile.empty())
                return "--level-file needs a file name";
        } else if (arg == "--probe-url") {
            if (!value(out.probeUrl))
                return "--probe-url needs an address";
            // rfind with position 0 can match only at the very start, so this is a prefix test. It
            // is case-sensitive, and it refuses an empty word too, which is why the branch has no
            // separate test for one.
            if (out.probeUrl.rfind("http://", 0) != 0 && out.probeUrl.rfind("https://", 0) != 0)
                return "--probe-url: \"" + InputText::Excerpt(out.probeUrl) + "\" is not an http:// or https:// address";
        } else if (arg.rfind("-", 0) == 0)
            return "unknown option \"" + InputText::Excerpt(arg) + "\" (--help lists them)";
        else
            return "\"" + InputText::Excerpt(arg) + "\" is no option (--help lists them; a script is --script FILE)";
    }
    // Tested after the loop so that --script may stand before or after --headless. An empty script
    // name, which the loop lets through, is refused here as well.
    if (out.headless && out.script.empty())
        return "--headless needs --script FILE (or - for standard input)";
    return std::nullopt;
}

} // namespace Rillway
