// The level pipeline's command line.
#include "app/gen/BuildDailyCommand.h"
#include "app/gen/BuildFixedCommand.h"
#include "app/gen/CommandLine.h"
#include "app/gen/GenerateCommand.h"
#include "app/gen/RenderCommand.h"
#include "app/gen/RunCommand.h"
#include "app/gen/SolveCommand.h"
#include "app/gen/SoundsCommand.h"
#include "app/gen/ValidateCommand.h"

#include <iostream>

// Registers the subcommands on one command line, parses the arguments and turns the outcome into
// the exit status. A non-zero result of the parse is returned at once; otherwise the status left
// by the subcommand counts, provided that standard output could be written. `status` is handed to
// each registration and read only after the parse, so it has to outlive it.
int main(int argc, char** argv)
{
    Rillway::CommandLine commandLine{"rillway-gen: generate, solve, classify, export and check Rillway levels"};
    commandLine.Footer("A command line, input file or output folder that a subcommand cannot use is refused before\n"
                       "it starts: one line names it and the place, the exit status is 2, and nothing is written.\n"
                       "Status 1: a check failed, or a write failed along the way.");
    // Each subcommand leaves its exit status here.
    int status = 0;
    Rillway::RegisterBuildFixedCommand(commandLine, status);
    Rillway::RegisterValidateCommand(commandLine, status);
    Rillway::RegisterSolveCommand(commandLine, status);
    Rillway::RegisterGenerateCommand(commandLine, status);
    Rillway::RegisterRunCommand(commandLine, status);
    Rillway::RegisterBuildDailyCommand(commandLine, status);
    Rillway::RegisterSoundsCommand(commandLine, status);
    Rillway::RegisterRenderCommand(commandLine, status);
    if (const int parsed = commandLine.Parse(argc, argv); parsed != 0)
        return parsed;
    // Levels or routes that could not be printed (a full disk) are no run that passed.
    if (!(std::cout << std::flush)) {
        // This outranks the subcommand's own status: a run that left 0 or 1 still exits with 2
        // when its output is lost.
        std::cerr << "rillway-gen: standard output cannot be written\n";
        return 2;
    }
    return status;
}
