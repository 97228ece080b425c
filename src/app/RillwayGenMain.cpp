// The level pipeline's command line.
#include "app/gen/BuildDailyCommand.h"
#include "app/gen/BuildFixedCommand.h"
#include "app/gen/GenerateCommand.h"
#include "app/gen/RunCommand.h"
#include "app/gen/SolveCommand.h"
#include "app/gen/ValidateCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

namespace {

constexpr int kBadCommandLine = 2;

// What is wrong with the first word, or empty when it names a subcommand or
// asks for help. CLI11 itself answers any of these with "A subcommand is
// required", which does not say what was typed or what would do.
std::string FirstWordProblem(CLI::App& pApp, int argc, char** argv)
{
    std::string names;
    bool known = false;
    const std::string first = argc > 1 ? argv[1] : "";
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

int main(int argc, char** argv)
{
    CLI::App app{"rillway-gen: generate, solve, classify, export and check Rillway levels"};
    app.require_subcommand(1);
    // Each subcommand leaves its exit status here.
    int status = 0;
    Rillway::RegisterBuildFixedCommand(app, status);
    Rillway::RegisterValidateCommand(app, status);
    Rillway::RegisterSolveCommand(app, status);
    Rillway::RegisterGenerateCommand(app, status);
    Rillway::RegisterRunCommand(app, status);
    Rillway::RegisterBuildDailyCommand(app, status);
    if (const std::string problem = FirstWordProblem(app, argc, argv); !problem.empty()) {
        std::cerr << "rillway-gen: " << problem << "\n";
        return kBadCommandLine;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints and succeeds; any other bad command line is status 2.
        return app.exit(e) == 0 ? 0 : kBadCommandLine;
    }
    return status;
}
