/*
 * Turns text into checked commands before any of them runs. ReadFile loads a file and passes it to
 * Parse, which cuts it into lines and gives each to ParseLine; that splits off the name, looks it
 * up in one table and checks the arguments. The first bad line ends a Parse, and the commands
 * gathered so far are dropped. An empty `error` beside an empty answer means a line with nothing
 * on it, so callers must test `error` first.
 */
#include "app/driver/Script.h"

#include "app/driver/AdvertCommand.h"
#include "platform/DiskFileText.h"
#include "platform/InputText.h"
#include "platform/KeyNames.h"

#include <charconv>
#include <map>
#include <sstream>

namespace Rillway {

namespace {

constexpr int kDailyLevels = 5;

struct Shape {
    std::size_t minArgs, maxArgs;
    const char* usage;
};

// The one table of names, argument counts and usage texts. Being a map, it is sorted by name,
// which gives Usages and the list in the unknown-command error their order. A new command needs a
// row here, and a check in ParseLine if its arguments have a form to keep.
const std::map<std::string, Shape>& Commands()
{
    static const std::map<std::string, Shape> commands = {
        {"tap", {1, 1, "tap PATH"}},
        {"inspect", {1, 1, "inspect PATH"}},
        {"animator", {1, 1, "animator PATH"}},
        {"wait", {1, 1, "wait SECONDS"}},
        {"dump", {0, 0, "dump"}},
        {"log", {0, 0, "log"}},
        {"tapcell", {2, 2, "tapcell ROW COL"}},
        {"level", {1, 1, "level N"}},
        {"daily", {2, 2, "daily CHALLENGE DAY"}},
        {"shot", {1, 1, "shot FILE.png"}},
        {"key", {1, 1, "key NAME"}},
        {"help", {0, 0, "help"}},
        {"advert", {2, 2, "advert inter|reward PLACEMENT"}},
    };
    return commands;
}

// Scene paths may hold spaces ("Scroll View/Viewport"): these take the rest of the line.
bool TakesPath(const std::string& command)
{
    return command == "tap" || command == "inspect" || command == "animator";
}

// The carriage return is in the set so that a file with CRLF line ends does not leave one at the
// end of a path.
std::string Trimmed(const std::string& text)
{
    const char* space = " \t\r";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The next line without its line feed, or false at the end. A line is read no further
// than just past kLongestLine, so that one that never ends is not held whole.
bool ReadLine(std::istream& in, std::string& line)
{
    line.clear();
    std::streambuf* bytes = in.rdbuf();
    for (;;) {
        // Reads the buffer directly, which does not touch the stream's state; that is why eofbit
        // is set by hand below.
        const int c = bytes->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line feed still counts. The call after it finds the end at
            // once with an empty line and answers false.
            return !line.empty();
        }
        if (c == '\n')
            return true;
        line.push_back(static_cast<char>(c));
        // Stops at 4097 characters, one more than allowed, which is how Parse tells a line that is
        // too long from one of exactly 4096.
        if (line.size() > Script::kLongestLine)
            return true;
    }
}

// The whole text must be used up, so "12x" fails, and so does a number too big for an int.
// from_chars skips no blanks and takes no leading plus, so "+5" fails too.
bool IsWholeNumber(const std::string& text)
{
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && p == text.data() + text.size();
}

// Zero to one day, 86400 seconds. from_chars also reads "nan" and "inf"; the two comparisons turn
// them away, as nan is not >= 0 and inf is above the limit.
bool IsSeconds(const std::string& text)
{
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && p == text.data() + text.size() && v >= 0 && v <= 24 * 3600;
}

} // namespace

std::vector<std::string> Script::Usages()
{
    std::vector<std::string> usages;
    for (const auto& [name, shape] : Commands())
        usages.push_back(shape.usage);
    return usages;
}

std::optional<std::vector<ScriptCommand>> Script::Parse(std::istream& in, const std::string& name, std::string& error)
{
    std::vector<ScriptCommand> out;
    std::string text;
    std::size_t total = 0;
    for (int line = 1; ReadLine(in, text); ++line) {
        // The extra one stands for the line feed, so a script of blank lines also adds up.
        total += text.size() + 1;
        const std::string where = name + ":" + std::to_string(line) + ": ";
        if (text.size() > kLongestLine) {
            error = where + "a line longer than " + std::to_string(kLongestLine) + " characters";
            return std::nullopt;
        }
        if (line > kMostLines || total > DiskFileText::kMaxReadBytes) {
            error = where + "the script runs on past " + std::to_string(kMostLines) + " lines or " +
                    std::to_string(DiskFileText::kMaxReadBytes >> 20) + " MiB";
            return std::nullopt;
        }
        auto cmd = ParseLine(text, line, name, error);
        // Relies on ParseLine clearing `error` first: a blank line answers nothing as well, but
        // with no error, and is passed over.
        if (!error.empty())
            return std::nullopt;
        if (cmd)
            out.push_back(std::move(*cmd));
    }
    return out;
}

std::optional<std::vector<ScriptCommand>> Script::ReadFile(const std::string& path, std::string& error)
{
    DiskFileText files;
    const std::optional<std::string> text = files.ReadAllText(path);
    if (!text) {
        error = "the script " + path + " cannot be read: " + files.LastError();
        return std::nullopt;
    }
    std::istringstream lines(*text);
    return Parse(lines, path, error);
}

std::optional<ScriptCommand> Script::ParseLine(std::string text, int line, const std::string& name, std::string& error)
{
    error.clear();
    // Cuts at the first # wherever it stands, even inside a path, so a path holding one cannot be
    // written in a script.
    if (auto hash = text.find('#'); hash != std::string::npos)
        text.erase(hash);
    std::istringstream words(text);
    ScriptCommand cmd{line, "", {}};
    if (!(words >> cmd.name))
        return std::nullopt;
    if (TakesPath(cmd.name)) {
        std::string rest;
        std::getline(words, rest);
        // Only the ends are trimmed: "tap  Scroll View/Item " gives the single argument "Scroll
        // View/Item". A bare "tap" adds no argument and is refused by the count below.
        if (rest = Trimmed(rest); !rest.empty())
            cmd.args.push_back(rest);
    } else
        for (std::string w; words >> w;)
            cmd.args.push_back(w);
    auto where = name + ":" + std::to_string(line) + ": ";
    auto it = Commands().find(cmd.name);
    if (it == Commands().end()) {
        std::string names;
        for (const auto& [known, shape] : Commands())
            names += (names.empty() ? "" : ", ") + known;
        error = where + "unknown command \"" + InputText::Excerpt(cmd.name) + "\"; the commands are " + names;
        return std::nullopt;
    }
    const Shape& shape = it->second;
    // Must come before the checks below, which read args[0] and args[1] without asking whether
    // they are there.
    if (cmd.args.size() < shape.minArgs || cmd.args.size() > shape.maxArgs) {
        error = where + "expected \"" + shape.usage + "\"";
        return std::nullopt;
    }
    if (cmd.name == "wait" && !IsSeconds(cmd.args[0])) {
        error = where + "\"" + InputText::Excerpt(cmd.args[0]) + "\" is not a number of seconds";
        return std::nullopt;
    }
    // Also guards the std::stoi calls further down, which would throw on text that is no number or
    // does not fit an int.
    if (cmd.name == "tapcell" || cmd.name == "level" || cmd.name == "daily")
        for (const auto& arg : cmd.args)
            if (!IsWholeNumber(arg)) {
                error = where + "\"" + InputText::Excerpt(arg) + "\" is not a whole number from -2147483648 to 2147483647";
                return std::nullopt;
            }
    if (cmd.name == "key" && !KeyNames::Parse(cmd.args[0])) {
        std::string names;
        for (const std::string& known : KeyNames::All())
            names += (names.empty() ? "" : ", ") + known;
        error = where + "\"" + InputText::Excerpt(cmd.args[0]) + "\" is not a key; the keys are " + names;
        return std::nullopt;
    }
    if (cmd.name == "advert" && (!AdvertCommand::IsFormat(cmd.args[0]) || !AdvertCommand::IsPlacement(cmd.args[1]))) {
        error = where + "expected \"" + shape.usage + "\" with a placement of the advert configuration";
        return std::nullopt;
    }
    // As a tap on the daily list can: one of its five levels (whose reward is ten times the number).
    if (cmd.name == "daily" && (std::stoi(cmd.args[0]) < 1 || std::stoi(cmd.args[0]) > kDailyLevels)) {
        error = where + "daily challenge " + cmd.args[0] + " is not one of the daily list's levels 1 to " +
                std::to_string(kDailyLevels);
        return std::nullopt;
    }
    return cmd;
}

} // namespace Rillway
