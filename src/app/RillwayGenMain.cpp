// The level pipeline's command line.
#include "app/gen/BuildDailyCommand.h"
#include "app/gen/BuildFixedCommand.h"
#include "app/gen/GenerateCommand.h"
#include "app/gen/RunCommand.h"
#include "app/gen/SolveCommand.h"
#include "app/gen/SoundsCommand.h"
#include "app/gen/ValidateCommand.h"

#include <CLI/CLI.hpp>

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
    Rillway::RegisterSoundsCommand(app, status);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help prints and succeeds; any other bad command line is status 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    return status;
}
