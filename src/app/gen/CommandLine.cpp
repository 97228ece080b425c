/*
 * Wraps CLI11 so that subcommands can declare their options and callbacks without seeing its
 * types. Command and Option hold plain pointers to what the CLI::App owns, so they are of use only
 * while the CommandLine lives. Options bind to the caller's variables, which are filled during
 * Parse. Parse judges the first word itself, then lets CLI11 read the line and run the chosen
 * callback, and turns a CLI::ParseError into one line on standard error and a status.
 */
#include "app/gen/CommandLine.h"

#include "app/gen/ExitStatus.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace Rillway {

namespace {

// What is wrong with the first word, or empty when it names a subcommand or
// asks for help. CLI11 itself answers any of these with "A subcommand is
// required", which does not say what was typed or what would do.
std::string FirstWordProblem(CLI::App& pApp, int argc, char** argv)
{
    std::string names;
    bool known = false;
    // No argument at all and an empty first argument both end up as "", and both are reported as a
    // missing subcommand.
    const std::string first = argc > 1 ? argv[1] : "";
    // The filter that accepts everything is needed: without one CLI11 returns only the subcommands
    // already parsed, and at this point there are none.
    for (const CLI::App* command : pApp.get_subcommands([](CLI::App*) { return true; })) {
        names += (names.empty() ? "" : ", ") + command->get_name();
        known = known || command->get_name() == first;
    }
    if (known || first == "--help" || first == "-h")
        return {};
    const std::string choose = "the subcommands are " + names + " (--help tells more)";
    if (first.empty())
        return "a subcommand is required; " + choose;
    if (first[0] == '-')
        return "unknown option \"" + first + "\" before the subcommand; " + choose;
    return "unknown subcommand \"" + first + "\"; " + choose;
}

} // namespace

CommandLine::Option& CommandLine::Option::TypeName(const std::string& pName)
{
    m_option->type_name(pName);
    return *this;
}

CommandLine::Option& CommandLine::Option::Required()
{
    m_option->required();
    return *this;
}

CommandLine::Option& CommandLine::Option::ShowDefault()
{
    // CLI11 copies the bound variable's value at this call, so the default must be in the variable
    // before.
    m_option->capture_default_str();
    return *this;
}

CommandLine::Option& CommandLine::Option::Range(int32_t pMin, int32_t pMax)
{
    // Both ends are allowed; a value outside them makes the parse throw, which Parse reports as a
    // bad command line.
    m_option->check(CLI::Range(pMin, pMax));
    return *this;
}

CommandLine::Option& CommandLine::Option::OneOrMore()
{
    // To CLI11 a negative upper count means no limit.
    m_option->expected(1, -1);
    return *this;
}

CommandLine::Option& CommandLine::Option::Hidden()
{
    // An empty group name hides the option from the help, but it still parses.
    m_option->group("");
    return *this;
}

CommandLine::Option CommandLine::Command::Add(const std::string& pName, std::string& pValue,
                                              const std::string& pDescription)
{
    // pValue is kept by reference and written during the parse, so it must outlive Parse.
    return Option(m_command->add_option(pName, pValue, pDescription));
}

CommandLine::Option CommandLine::Command::Add(const std::string& pName, int32_t& pValue, const std::string& pDescription)
{
    return Option(m_command->add_option(pName, pValue, pDescription));
}

CommandLine::Option CommandLine::Command::Add(const std::string& pName, std::vector<std::string>& pValues,
                                              const std::string& pDescription)
{
    return Option(m_command->add_option(pName, pValues, pDescription));
}

CommandLine::Option CommandLine::Command::Flag(const std::string& pName, bool& pValue, const std::string& pDescription)
{
    return Option(m_command->add_flag(pName, pValue, pDescription));
}

void CommandLine::Command::Footer(const std::string& pText)
{
    m_command->footer(pText);
}

void CommandLine::Command::OnRun(std::function<void()> pRun)
{
    // CLI11 calls this from inside its parse, so an exception from pRun that is not a
    // CLI::ParseError passes straight out of Parse.
    m_command->callback(std::move(pRun));
}

CommandLine::CommandLine(const std::string& pDescription) : m_app(std::make_unique<CLI::App>(pDescription))
{
    // Exactly one subcommand: none and two are both parse errors.
    m_app->require_subcommand(1);
}

// Defined here because destroying the unique_ptr needs the full CLI::App, which the header only
// declares.
CommandLine::~CommandLine() = default;

CommandLine::Command CommandLine::AddCommand(const std::string& pName, const std::string& pDescription)
{
    return Command(m_app->add_subcommand(pName, pDescription));
}

void CommandLine::Footer(const std::string& pText) { m_app->footer(pText); }

int CommandLine::Parse(int argc, char** argv)
{
    if (const std::string problem = FirstWordProblem(*m_app, argc, argv); !problem.empty()) {
        std::cerr << "rillway-gen: " << problem << "\n";
        return ExitStatus::kBadCommandLine;
    }
    try {
        m_app->parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints and succeeds.
        if (e.get_exit_code() == 0)
            return m_app->exit(e);
        // Any other bad command line is one line, named after its subcommand as the
        // subcommands' own refusals are, and status 2.
        std::string what = e.what();
        // Some CLI11 messages can span lines; newlines become spaces to keep the report to one.
        for (char& c : what)
            if (c == '\n')
                c = ' ';
        // argv[1] exists here, since FirstWordProblem has already turned away a line without a
        // first word.
        std::cerr << argv[1] << ": " << what << " (--help tells more)\n";
        return ExitStatus::kBadCommandLine;
    }
    // This says that the subcommand ran, not that it succeeded; its own status travels through the
    // pExitStatus it was registered with.
    return 0;
}

} // namespace Rillway
