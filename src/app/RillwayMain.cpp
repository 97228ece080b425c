// The game's entry: the window, or the headless driver, and the script either plays.
#include "app/driver/DriverOptions.h"
#include "app/driver/HeadlessDriver.h"
#include "app/driver/TypedCommands.h"
#include "platform/HeadlessScreen.h"
#include "platform/Resources.h"

#ifdef RILLWAY_FRONTEND
#include "frontend/OffscreenCanvas.h"
#include "frontend/WindowScreen.h"
#endif

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

using namespace Rillway;

// The screen the options ask for; where no window can be had, the reason is
// said in one line and the run carries on headless.
std::unique_ptr<IScreen> ChooseScreen(DriverOptions& options)
{
#ifdef RILLWAY_FRONTEND
    auto canvas = std::make_shared<OffscreenCanvas>(std::cerr);
    auto headless = [&] {
        return std::make_unique<HeadlessScreen>(
            [canvas](const Scene& scene, const std::string& path) { return canvas->Shot(scene, path); });
    };
    if (options.headless)
        return headless();
    std::string error;
    auto window = options.offscreen ? GameWindow::Offscreen(error) : GameWindow::Open(error);
    if (window)
        return std::make_unique<WindowScreen>(std::move(window), std::cerr);
    std::cerr << "rillway: no display (" << error << "); playing headless\n";
#else
    if (options.headless)
        return std::make_unique<HeadlessScreen>();
    std::cerr << "rillway: this build has no window (the front end was left out); playing headless\n";
#endif
    options.headless = true;
    return std::make_unique<HeadlessScreen>();
}

} // namespace

int main(int argc, char** argv)
{
    DriverOptions options;
    if (auto error = DriverOptions::Parse(argc, argv, options)) {
        std::cerr << "rillway: " << *error << "\n" << DriverOptions::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << DriverOptions::Help();
        return 0;
    }
    std::unique_ptr<IScreen> screen = ChooseScreen(options);
    // Headless with nothing to play: the opening of the game, or of the level file.
    if (options.headless && options.script.empty())
        options.script = Resources::DataDir() + (options.levelFile.empty() ? "/opening.script" : "/opening_level_file.script");

    std::ostream& messages = screen->PlayerMessages() ? *screen->PlayerMessages() : std::cerr;
    HeadlessDriver driver(options, *screen, std::cout, messages);
    if (options.script.empty()) {
        std::istringstream nothing;
        return driver.Run(nothing);
    }
    // A person typing commands sees each one played as it is entered.
    if (options.script == "-" && isatty(STDIN_FILENO) == 1) {
        std::istringstream nothing;
        TypedCommands typed(std::cin, "(standard input)", *screen, messages);
        return driver.Run(nothing, &typed);
    }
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
