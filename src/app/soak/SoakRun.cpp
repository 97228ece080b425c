/*
 * Feeds the driver one command at a time and judges the game between them. Each call of Next first
 * looks at what the last command led to (the driver's output, a new board, the water's mask), then
 * runs the checks, and only then asks the player for a line, which goes into the script before it
 * is handed out. An empty answer ends the play, either after a closing dump or after a fault.
 */
#include "app/soak/SoakRun.h"

#include "app/soak/CrashNote.h"
#include "app/soak/PeakMemory.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/FrameLoop.h"
#include "shell/DailyChallengePanelManager.h"

#include <cstdio>
#include <ostream>

namespace Rillway {

namespace {

// Progress also takes its memory baseline at this count, so PeakMiBAt100 holds to its name only
// while this is 100.
constexpr int kLevelsBetweenReports = 100;

std::string Fixed(double pValue, int pDecimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", pDecimals, pValue);
    return text;
}

// Which level the board holds now.
std::string BoardLevel()
{
    const auto* board = RillwayGamePanelManager::Instance();
    const auto* daily = DailyChallengePanelManager::Instance();
    if (!board)
        return "no board";
    if (daily && daily->m_isNowAutoMode)
        return "daily level " + std::to_string(board->m_CurrAutoGenLevel) + " of day " +
               std::to_string(board->m_CurrAutoGenDay);
    return "fixed level " + std::to_string(board->m_CurrLevel);
}

// Keys count as taps here, so a key that isn't refused also restarts the check's clock for taps.
// Waits and the dump don't.
bool IsTap(const std::string& pLine)
{
    return pLine.rfind("tap ", 0) == 0 || pLine.rfind("tapcell ", 0) == 0 || pLine.rfind("key ", 0) == 0;
}

} // namespace

// The options and the three streams are held by reference and have to outlive the run.
SoakRun::SoakRun(const SoakOptions& pOptions, std::ostream& pScript, std::string pScriptName,
                 std::stringstream& pDriverOut, std::ostream& pReport)
    : m_options(pOptions),
      m_script(pScript),
      m_scriptName(std::move(pScriptName)),
      m_driverOut(pDriverOut),
      m_report(pReport),
      m_player(pOptions.m_seed)
{
}

std::optional<ScriptCommand> SoakRun::Next(FrameLoop& pLoop)
{
    if (m_ended)
        return std::nullopt;
    std::string printed = m_driverOut.str();
    // str("") drops the text and clear() the stream's state flags, so the next call reads the
    // output of one command only.
    m_driverOut.str("");
    m_driverOut.clear();
    if (m_finalDump) {
        // The state the play ended in, for a replay to be held against.
        while (!printed.empty() && printed.back() == '\n')
            printed.pop_back();
        // For a single line rfind answers npos, and npos + 1 wraps round to 0, which keeps the
        // whole text.
        Write("# " + printed.substr(printed.rfind('\n') + 1));
        m_ended = true;
        return std::nullopt;
    }

    const bool tapTaken = IsTap(m_lastCommand) && printed.find("\"refused\"") == std::string::npos;
    const bool began = LevelBegan();
    if (began) {
        ++m_levelsBegun;
        m_wonThisLevel = false;
        m_level = BoardLevel();
        // The first board is left out because 0 levels played would also divide evenly. The first
        // report comes when board 101 loads, with 100 played.
        if (m_levelsBegun > 1 && LevelsPlayed() % kLevelsBetweenReports == 0)
            Progress(pLoop.time());
        Write("# level " + std::to_string(m_levelsBegun) + ": " + m_level);
    }
    // The board's mask goes up when the water starts on its way to the sink.
    const auto* board = RillwayGamePanelManager::Instance();
    // The mask can stay up over several moves; the flag makes them one win, until the next board
    // resets it.
    if (!m_wonThisLevel && board && board->m_Mask && board->m_Mask->activeSelf()) {
        m_wonThisLevel = true;
        ++m_won;
    }

    // The checks come before the test for the last level, so the move that ends the play is
    // checked as well.
    if (const std::optional<std::string> fault = m_checks.After(pLoop.scene(), pLoop.time(), tapTaken, began)) {
        Fail(*fault);
        return std::nullopt;
    }
    // A level counts as played once the next board loads: with 1000 levels asked for, the play
    // ends at board 1001.
    const bool last = LevelsPlayed() >= m_options.m_levels;
    m_finalDump = last;
    const std::string line = last ? "dump" : m_player.NextLine(pLoop.scene());
    const int number = Write(line);
    std::string error;
    // The command is parsed from the very text in the script, so a replay gets the same one.
    std::optional<ScriptCommand> command = Script::ParseLine(line, number, m_scriptName, error);
    if (!command) {
        Fail("the player made a line the driver refuses: " + error);
        return std::nullopt;
    }
    m_lastCommand = line;
    m_lastCommandLine = number;
    // Set before the command runs, so the note names the line about to be played.
    CrashNote::Set("rillway-soak: crashed at " + Where() + " (seed " + std::to_string(m_options.m_seed) + ")");
    return command;
}

void SoakRun::Fail(const std::string& pWhat)
{
    // The first fault is kept; later ones don't replace it.
    if (!m_fault.empty())
        return;
    m_fault = "rillway-soak: a fault at " + Where() + " (seed " + std::to_string(m_options.m_seed) + "): " + pWhat;
    m_ended = true;
}

std::string SoakRun::Where() const
{
    // Line numbers start at 1, so 0 means that no command has been handed out yet.
    if (m_lastCommandLine == 0)
        return "start-up, before the first line of " + m_scriptName;
    std::string where = m_levelsBegun > 0 ? "level " + std::to_string(m_levelsBegun) + " (" + m_level + ")"
                                          : "the menus, before any level";
    where += ", script line " + std::to_string(m_lastCommandLine) + " of " + m_scriptName;
    return where;
}

int SoakRun::Write(const std::string& pLine)
{
    // Flushed line by line: after a crash the file holds every move up to the fault.
    m_script << pLine << '\n' << std::flush;
    // Lines starting with # are counted too, which keeps the numbers in step with the lines
    // written.
    return ++m_lines;
}

// m_firstPiece marks the board already counted. While that piece lives the answer is no; once it
// is gone, the first piece of the new board takes its place, so a load is answered once.
bool SoakRun::LevelBegan()
{
    const auto* board = RillwayGamePanelManager::Instance();
    if (!board || board->m_PumpObjectList.empty() || m_firstPiece)
        return false;
    // Every load destroys the pieces of the board before it.
    m_firstPiece = board->m_PumpObjectList.front();
    return static_cast<bool>(m_firstPiece);
}

void SoakRun::Progress(double pGameTime)
{
    const double peak = PeakMemory::MiB();
    // Taken once, as the baseline for later growth; the peak of a process never falls.
    if (LevelsPlayed() == kLevelsBetweenReports)
        m_peakAt100 = peak;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    m_report << "rillway-soak: " << LevelsPlayed() << " levels (" << m_won << " won), " << m_lines
             << " script lines, " << Fixed(pGameTime, 0) << " s of game time in " << Fixed(seconds, 1)
             << " s, peak RSS " << Fixed(peak, 1) << " MiB\n"
             << std::flush;
}

} // namespace Rillway
