// Plays a script of taps and waits against the game, with no window or in one.
#pragma once

#include "ads/AdNetworkSimSettings.h"
#include "app/driver/DriverOptions.h"
#include "app/driver/ICommandSource.h"
#include "app/driver/Script.h"
#include "generation/LevelFile.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class FrameLoop;
class GameFiles;
class HeadlessServices;
class IScreen;

class HeadlessDriver {
public:
    // Opens the screen the game is shown on, once every input has been read; the
    // clips' lengths are those of data/audio.json. Where no window can be had it
    // answers a headless screen and sets the options' `headless`.
    using ScreenOpener = std::function<std::unique_ptr<IScreen>(const std::map<std::string, float>& clipSeconds)>;

    // The game's output goes to `out`; why it cannot start, to `err`.
    HeadlessDriver(const DriverOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_err(err)
    {
    }
    // Reads and checks every input before anything else: the script (the file of
    // --script, or `standardInput` for -), the advert simulation, the prefs, the
    // catalogues, the level file, the game's own files and the profile's path. Any of
    // them refused is one line on `err` naming the file or the flag and the place,
    // status 2, with no window opened and nothing written. Then the screen is opened,
    // the profile with it, and the game plays; with no script it plays on the screen
    // until it is closed, or, where no window could be had, plays its opening.
    // `typed`: standard input is a person typing, each line run as soon as it is
    // entered, a bad one refused with its error while the game plays on. `then`,
    // when given, hands out more commands after those, one at a time, until it
    // has no more.
    // Exit status: 0 when the script ran and every save succeeded, 2 for a refused input,
    // 1 when the profile could not be opened, the game failed or a save failed.
    int Run(const ScreenOpener& openScreen, std::istream& standardInput, bool typed = false,
        ICommandSource* then = nullptr);
    // The --level-file, read and checked for Play as Run does before the
    // profile is opened: a file that cannot be read, a malformed level or one
    // the game would misread gets the one-line error naming the file and the
    // place. Nothing to read is no error.
    std::optional<std::string> ReadLevelFile();
    // The game itself on `screen`, from start-up to the last command, on the files
    // and services given (their preference store included), in the current
    // GameContext with the catalogues it holds; Run's second half, which a fuzz target calls with a profile in memory;
    // the level file read last opens once the game has started. `arriving`, when
    // given, is read on after the commands, each line as it comes, and then `then`
    // hands out its commands. Its messages go to the screen's, else to `err`. Exit
    // status 0, or 1 when the game failed.
    int Play(IScreen& screen, GameFiles& files, const std::vector<ScriptCommand>& commands,
        const std::optional<AdNetworkSimSettings>& adsSimulation, HeadlessServices& services,
        std::istream* arriving = nullptr, const std::string& arrivingName = {}, ICommandSource* then = nullptr);

private:
    // Reads the --script file, or standard input unless it is typed; false after saying why.
    bool ReadScript(std::istream& standardInput, bool typed, std::vector<ScriptCommand>& commands);
    void Execute(const ScriptCommand& command, FrameLoop& loop, HeadlessServices& services);
    // Runs the commands of `source` as it hands them out, while the screen is open.
    void PlayFrom(ICommandSource& source, FrameLoop& loop, HeadlessServices& services);

    const DriverOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::optional<LevelFile> m_levelFile;
    // Set while the game plays.
    IScreen* m_screen = nullptr;
    std::ostream* m_messages = nullptr;
};

} // namespace Rillway
