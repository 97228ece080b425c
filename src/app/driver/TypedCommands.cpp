/*
 * Polls the reader for a line and gives the screen a turn whenever none is there, until a line
 * parses to a command, the input ends or the screen closes.
 */
#include "app/driver/TypedCommands.h"

#include "platform/IScreen.h"

#include <ostream>

namespace Rillway {

TypedCommands::TypedCommands(std::istream& in, std::string name, IScreen& screen, std::ostream& err)
    : m_reader(in), m_name(std::move(name)), m_screen(screen), m_err(err)
{
}

std::optional<ScriptCommand> TypedCommands::Next(FrameLoop& loop)
{
    while (!m_screen.Closed()) {
        // A window draws on between lines; headless, the game waits, and no time passes.
        auto text = m_reader.Next(std::chrono::milliseconds(m_framesRun ? 0 : 250));
        if (!text) {
            if (m_reader.Ended())
                return std::nullopt;
            // The answer sets the next wait: none after frames have run, 250 ms otherwise, so that
            // an idle loop does not spin.
            m_framesRun = m_screen.Idle(loop);
            continue;
        }
        std::string error;
        // The number goes up for blank and refused lines too, so errors count lines as typed.
        auto command = Script::ParseLine(*text, m_line++, m_name, error);
        if (!error.empty())
            m_err << error << "\n";
        else if (command)
            return command;
    }
    return std::nullopt;
}

} // namespace Rillway
