// Plays a script of taps and waits against the game with no window.
#pragma once

#include "app/driver/DriverOptions.h"
#include "app/driver/Script.h"

#include <iosfwd>
#include <vector>

namespace Rillway {

class FrameLoop;
class HeadlessServices;

class HeadlessDriver {
public:
    HeadlessDriver(const DriverOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_err(err)
    {
    }
    // Exit status: 0 when the script ran and every save succeeded, 2 for a bad script or a
    // malformed catalogue, 1 when the game could not start or a save failed during the run.
    int Run(std::istream& script);

private:
    void Execute(const ScriptCommand& command, FrameLoop& loop, HeadlessServices& services);

    const DriverOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace Rillway
