// The soak's play: asks the player for each move, writes it to the play's
// script, watches the game after it (the checks, the levels begun, the memory)
// and ends the play at the last level or at the first fault.
#pragma once

#include "app/driver/ICommandSource.h"
#include "app/soak/SoakChecks.h"
#include "app/soak/SoakOptions.h"
#include "app/soak/SoakPlayer.h"
#include "platform/GameObject.h"

#include <chrono>
#include <iosfwd>
#include <sstream>
#include <string>

namespace Rillway {

class SoakRun : public ICommandSource {
public:
    // The play's script goes to pScript (named pScriptName in messages); what the
    // driver prints is read from pDriverOut; progress goes to pReport.
    SoakRun(const SoakOptions& pOptions, std::ostream& pScript, std::string pScriptName, std::stringstream& pDriverOut,
            std::ostream& pReport);

    std::optional<ScriptCommand> Next(FrameLoop& pLoop) override;

    // Stops the play at the move last handed out, for pWhat.
    void Fail(const std::string& pWhat);
    // The fault with where it was found, or empty.
    const std::string& Fault() const { return m_fault; }
    // Levels played to their end (or left), and the peak memory after the first 100 of them.
    int LevelsPlayed() const { return m_levelsBegun > 0 ? m_levelsBegun - 1 : 0; }
    double PeakMiBAt100() const { return m_peakAt100; }
    // "level 37 (fixed level 12), script line 1234 of FILE", as far as the play has come.
    std::string Where() const;

private:
    // Writes one line of the play's script and answers its line number.
    int Write(const std::string& pLine);
    // A board loaded since the last look (a level begun, restarted or replayed).
    bool LevelBegan();
    void Progress(double pGameTime);

    const SoakOptions& m_options;
    std::ostream& m_script;
    std::string m_scriptName;
    std::stringstream& m_driverOut;
    std::ostream& m_report;
    SoakPlayer m_player;
    SoakChecks m_checks;
    int m_lines = 0;
    int m_lastCommandLine = 0;
    std::string m_lastCommand;
    std::string m_level;
    int m_levelsBegun = 0;
    int m_won = 0;
    bool m_wonThisLevel = false;
    ObjectRef m_firstPiece;
    bool m_finalDump = false;
    bool m_ended = false;
    double m_peakAt100 = 0;
    std::string m_fault;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace Rillway
