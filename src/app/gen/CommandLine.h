// rillway-gen's command line: the subcommands, their options and the parse.
// CLI11 is compiled in CommandLine.cpp alone, since it costs seconds in every
// file that includes it; the subcommands declare themselves through this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace Rillway {

class CommandLine {
public:
    // One option of a subcommand; each call returns it for the next.
    class Option {
    public:
        explicit Option(CLI::Option* pOption) : m_option(pOption) {}
        // The value's name in the help: S, DIR, N.
        Option& TypeName(const std::string& pName);
        Option& Required();
        // The help shows the value it holds before the parse.
        Option& ShowDefault();
        Option& Range(int32_t pMin, int32_t pMax);
        // Takes one value or more.
        Option& OneOrMore();
        // Left out of the help.
        Option& Hidden();

    private:
        CLI::Option* m_option;
    };

    class Command {
    public:
        explicit Command(CLI::App* pCommand) : m_command(pCommand) {}
        // "--name" is an option, NAME a value by position.
        Option Add(const std::string& pName, std::string& pValue, const std::string& pDescription);
        Option Add(const std::string& pName, int32_t& pValue, const std::string& pDescription);
        Option Add(const std::string& pName, std::vector<std::string>& pValues, const std::string& pDescription);
        Option Flag(const std::string& pName, bool& pValue, const std::string& pDescription = "");
        // The help's last paragraph.
        void Footer(const std::string& pText);
        // What the subcommand does once the whole line has parsed.
        void OnRun(std::function<void()> pRun);

    private:
        CLI::App* m_command;
    };

    explicit CommandLine(const std::string& pDescription);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    Command AddCommand(const std::string& pName, const std::string& pDescription);
    // The last paragraph of the program's own help.
    void Footer(const std::string& pText);

    // Parses argv and runs the subcommand it names. 0 once that has run, or
    // after --help; 2 for a bad command line, which it reports on standard
    // error in one line: an unknown or missing subcommand is named with the
    // ones there are, any other fault after the subcommand's name.
    int Parse(int argc, char** argv);

private:
    std::unique_ptr<CLI::App> m_app;
};

} // namespace Rillway
