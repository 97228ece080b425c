// The level pipeline's command line.
#include "app/gen/SolveCommand.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    CLI::App app{"rillway-gen: generate, solve, classify, export and check Rillway levels"};
    app.require_subcommand(1);
    // Each subcommand leaves its exit status here.
    int status = 0;
    Rillway::RegisterSolveCommand(app, status);
    CLI11_PARSE(app, argc, argv);
    return status;
}
