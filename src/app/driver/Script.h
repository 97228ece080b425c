// A driver script: one command a line, "#" starts a comment.
#pragma once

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
    // Reads and checks the whole script; answers the commands, or an error
    // "NAME:LINE: what is wrong" in `error`.
    // Each command with its arguments, as "tap PATH", in the order of their names.
    static std::vector<std::string> Usages();
    // One line: its command, or nothing for a blank or comment line, or nothing
    // with the error "NAME:LINE: what is wrong" in `error`.
    static std::optional<ScriptCommand> ParseLine(std::string text, int line, const std::string& name, std::string& error);
    static std::optional<std::vector<ScriptCommand>> Parse(std::istream& in, const std::string& name,
                                                           std::string& error);
    // The script file at `path`, read whole and parsed as Parse does; an error
    // "the script PATH cannot be read: it is a folder" when it cannot be read.
    static std::optional<std::vector<ScriptCommand>> ReadFile(const std::string& path, std::string& error);
};

} // namespace Rillway
