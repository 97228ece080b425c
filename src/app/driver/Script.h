// A driver script: one command a line, "#" starts a comment.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace Rillway {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

class Script {
public:
    // Longer than any command of the game (a scene path is a few dozen characters):
    // a longer line is refused rather than read on.
    static constexpr std::size_t kLongestLine = 4096;
    // Far more than a long play needs, and few enough that the commands, all read
    // before the first one runs, stay a few hundred megabytes at most.
    static constexpr int kMostLines = 1000000;

    // Each command with its arguments, as "tap PATH", in the order of their names.
    static std::vector<std::string> Usages();
    // One line: its command, or nothing for a blank or comment line, or nothing
    // with the error "NAME:LINE: what is wrong" in `error`.
    static std::optional<ScriptCommand> ParseLine(std::string text, int line, const std::string& name, std::string& error);
    // Reads and checks the whole script; answers the commands, or an error
    // "NAME:LINE: what is wrong" in `error`. A stream of more than kMostLines
    // lines, or that runs on past any file the game reads (DiskFileText::kMaxReadBytes),
    // is refused as well.
    static std::optional<std::vector<ScriptCommand>> Parse(std::istream& in, const std::string& name,
                                                           std::string& error);
    // The script file at `path`, read whole and parsed as Parse does; an error
    // "the script PATH cannot be read: it is a folder" when it cannot be read.
    static std::optional<std::vector<ScriptCommand>> ReadFile(const std::string& path, std::string& error);
};

} // namespace Rillway
