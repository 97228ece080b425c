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

int main(int argc, char** argv)
{
    Rillway::CommandLine commandLine{"rillway-gen: generate, solve, classify, export and check Rillway levels"};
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
    return status;
}
