// The level pipeline's command line.
#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    CLI::App app{"rillway-gen: generate, solve, classify, export and check Rillway levels"};
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
