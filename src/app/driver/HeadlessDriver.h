// Plays a script of taps and waits against the game, with no window or in one.
#pragma once

#include "ads/AdNetworkSimSettings.h"
#include "app/driver/DriverOptions.h"
#include "app/driver/ICommandSource.h"
#include "app/driver/Script.h"
#include "generation/LevelFile.h"

#include <iosfwd>
#include <optional>
#include <string>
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
    // `then`, when given, hands out more commands after the script's, one at a
    // time, until it has no more.
    int Run(std::istream& script, ICommandSource* then = nullptr);
    // The --level-file, read and checked for Play as Run does before the
    // profile is opened: a file that cannot be read, a malformed level or one
    // the game would misread gets the one-line error naming the file and the
    // place. Nothing to read is no error.
    std::optional<std::string> ReadLevelFile();
    // The game itself, from start-up to the last command, on the services given
    // (their preference store included) and the catalogues already loaded; Run's
    // second half, which a fuzz target calls with a profile in memory; the
    // level file read last opens once the game has started. Exit status 0, or 1
    // when the game could not start or a command failed.
    int Play(const std::vector<ScriptCommand>& commands, const std::optional<AdNetworkSimSettings>& adsSimulation,
        HeadlessServices& services, ICommandSource* then = nullptr);

private:
    void Execute(const ScriptCommand& command, FrameLoop& loop, HeadlessServices& services);

    const DriverOptions& m_options;
    IScreen& m_screen;
    std::ostream& m_out;
    std::ostream& m_err;
    std::optional<LevelFile> m_levelFile;
};

} // namespace Rillway
