// The game's entry: the window, or the headless driver, and the script either plays.
#include "app/driver/DriverOptions.h"
#include "app/driver/HeadlessDriver.h"
#include "platform/HeadlessScreen.h"

#ifdef RILLWAY_FRONTEND
#include "frontend/OffscreenCanvas.h"
#include "frontend/WindowScreen.h"
#endif

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace Rillway;

// The screen the options ask for; where no window can be had, the reason is
// said in one line and the run carries on headless.
std::unique_ptr<IScreen> ChooseScreen(DriverOptions& options, const std::map<std::string, float>& clipSeconds)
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
        return std::make_unique<WindowScreen>(std::move(window), clipSeconds, std::cerr);
    std::cerr << "rillway: no display (" << error << "); playing headless\n";
#else
    (void)clipSeconds;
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
        std::cerr << "rillway: " << *error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << DriverOptions::Help();
        return 0;
    }
    HeadlessDriver driver(options, std::cout, std::cerr);
    // A person typing commands sees each one played as it is entered.
    const int status = driver.Run(
        [&options](const std::map<std::string, float>& clipSeconds) { return ChooseScreen(options, clipSeconds); },
        std::cin, options.script == "-" && isatty(STDIN_FILENO) == 1);
    // What the script asked for and could not be printed (a full disk) is no run that passed.
    if (!(std::cout << std::flush)) {
        std::cerr << "rillway: standard output cannot be written\n";
        return 2;
    }
    return status;
}
