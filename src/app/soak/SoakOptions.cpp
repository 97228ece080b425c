/*
 * Turns the command line into SoakOptions and holds the help text. Parse walks the arguments from
 * left to right, writes each value into out as it goes and stops at the first bad one with a
 * message. What isn't given keeps the value out came with, and an option given twice keeps the
 * later value.
 */
#include "app/soak/SoakOptions.h"

#include "app/driver/DriverOptions.h"

#include <charconv>

namespace Rillway {

namespace {

// T decides the range: a minus sign is refused for the unsigned seed, and a number too large for T
// is an error. Leading spaces and a plus sign are refused as well.
template <class T>
bool ParseWhole(const std::string& pText, T& pOut)
{
    auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), pOut);
    // Both halves are needed: "12x" parses as 12 without an error, but end stops at the x.
    return error == std::errc() && end == pText.data() + pText.size();
}

} // namespace

// The defaults named in the text are typed by hand, so a change to those in SoakOptions has to be
// made here too, as does one to the 100 levels between reports.
const char* SoakOptions::Help()
{
    return "usage: rillway-soak [--seed N] [--levels N] [--date YYYY-MM-DD] [--prefs FILE] [--record FILE]\n"
           "\n"
           "Plays levels of the game headless, on a fresh profile, as a player picked at random\n"
           "from the seed would: taps on whatever the screens show (the pieces, mostly those\n"
           "the route needs, the hints, restarts, replays, next, the daily levels, the\n"
           "dialogs, the settings), the keys and waits. After every move it checks that\n"
           "the balance is never below zero and is what the profile holds, that the highest\n"
           "level never goes back, that no screen the panel stack has closed still takes\n"
           "taps, that the board on top has pieces that take taps, and that the game still\n"
           "takes taps and begins levels. Every 100 levels it prints the peak memory; at\n"
           "the end it fails when that grew by more than 10 % after the first 100 levels\n"
           "(not under AddressSanitizer, which holds freed memory back for a while).\n"
           "\n"
           "A fault stops it with the seed, the level and the line of the play's script; the\n"
           "script replays with the rillway command it names. Exit status 0, 1 for a fault,\n"
           "2 for bad input.\n"
           "\n"
           "  --seed N          the seed of the player and of the game's random source (default 1)\n"
           "  --levels N        how many levels to play (default 1000); each board loaded counts:\n"
           "                    a level begun from the grid or the daily list, restarted, replayed\n"
           "                    or reached by next\n"
           "  --date YYYY-MM-DD the local date the game sees (default 2026-12-23)\n"
           "  --prefs FILE      a JSON object of keys to integers or strings, stored in the fresh\n"
           "                    profile before start-up, as rillway --prefs does (e.g. a richer\n"
           "                    player: {\"PlayerCoins\": 5000})\n"
           "  --record FILE     write the play's script there and keep it (default: a temporary\n"
           "                    file, kept only when the play fails)\n";
}

std::optional<std::string> SoakOptions::Parse(int argc, const char* const* argv, SoakOptions& out)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help doesn't end the walk, so a bad argument after it is still answered with an error.
        if (arg == "--help" || arg == "-h") {
            out.m_help = true;
            continue;
        }
        // Names are checked before values, so an unknown option at the very end is called unknown,
        // not short of a value.
        if (arg != "--seed" && arg != "--levels" && arg != "--date" && arg != "--prefs" && arg != "--record")
            return "unknown option \"" + arg + "\"";
        if (i + 1 >= argc)
            return arg + " needs a value";
        // The step past the value happens here, and the value is taken as it stands: "--record
        // --levels" names a file "--levels".
        const std::string value = argv[++i];
        if (arg == "--seed" && !ParseWhole(value, out.m_seed))
            return "--seed: \"" + value + "\" is not a whole number";
        // "0" parses well and is turned away by the second test, which is reached only when the
        // parse succeeded.
        if (arg == "--levels" && (!ParseWhole(value, out.m_levels) || out.m_levels < 1))
            return "--levels: \"" + value + "\" is not a number of levels, 1 or more";
        if (arg == "--date") {
            const std::optional<LocalDate> date = DriverOptions::ParseDate(value);
            if (!date)
                return "--date: \"" + value + "\" is not a date YYYY-MM-DD";
            out.m_date = *date;
        }
        if (arg == "--prefs") {
            // An empty name stands for "not given" in SoakOptions, so it can't be accepted as a
            // value. The file itself isn't opened here.
            if (value.empty())
                return "--prefs needs a JSON file";
            out.m_prefs = value;
        }
        if (arg == "--record") {
            if (value.empty())
                return "--record needs a file name";
            out.m_record = value;
        }
    }
    return std::nullopt;
}

} // namespace Rillway
