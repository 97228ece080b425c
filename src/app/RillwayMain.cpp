// The game's entry: the headless driver for now, a window once the front end exists.
#include "app/driver/DriverOptions.h"
#include "app/driver/HeadlessDriver.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace Rillway;
    DriverOptions options;
    if (auto error = DriverOptions::Parse(argc, argv, options)) {
        std::cerr << "rillway: " << *error << "\n" << DriverOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << DriverOptions::Help();
        return 0;
    }
    if (!options.headless) {
        std::cerr << "rillway: this build has no window yet; run it with --headless --script FILE\n"
                  << DriverOptions::Usage();
        return 2;
    }
    HeadlessDriver driver(options, std::cout, std::cerr);
    if (options.script == "-")
        return driver.Run(std::cin);
    // A folder opens as a stream that reads as empty, which would pass for an empty script.
    std::error_code ignored;
    if (std::filesystem::is_directory(options.script, ignored)) {
        std::cerr << "rillway: the script " << options.script << " is a folder, not a file\n";
        return 2;
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "rillway: cannot read the script " << options.script << "\n";
        return 2;
    }
    return driver.Run(script);
}
