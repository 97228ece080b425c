// Plays a script of taps and waits against the game, with no window or in one.
#pragma once

#include "app/driver/DriverOptions.h"
#include "app/driver/Script.h"

#include <iosfwd>
#include <vector>

namespace Rillway {

class FrameLoop;
class HeadlessServices;
class IScreen;

class HeadlessDriver {
public:
    // Time passes, and pictures are taken, on `screen`.
    HeadlessDriver(const DriverOptions& options, IScreen& screen, std::ostream& out, std::ostream& err)
        : m_options(options), m_screen(screen), m_out(out), m_err(err)
    {
    }
    // Exit status: 0 when the script ran and every save succeeded, 2 for a bad script or a
    // malformed catalogue, 1 when the game could not start or a save failed during the run.
    // With no script the game plays on the screen until it is closed.
    // `asItArrives`: each line is run as soon as it is read (a person typing), a bad
    // one refused with its error while the game plays on.
    int Run(std::istream& script, bool asItArrives = false);

private:
    void Execute(const ScriptCommand& command, FrameLoop& loop, HeadlessServices& services);
    void RunAsItArrives(std::istream& script, const std::string& name, FrameLoop& loop, HeadlessServices& services);

    const DriverOptions& m_options;
    IScreen& m_screen;
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace Rillway
