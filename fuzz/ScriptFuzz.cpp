// The driver's script. One that is refused gets one line naming the script and
// its line; one that is taken is played on the game, when it asks for no more
// than a short play, and the game must come through it.
#include "FuzzCheck.h"
#include "FuzzGame.h"

#include "app/driver/Script.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace Rillway {
namespace {

// A few seconds of game time and a few dozen commands keep one input within milliseconds.
constexpr double kPlayedSeconds = 20;
constexpr std::size_t kPlayedCommands = 64;

bool ShortPlay(const std::vector<ScriptCommand>& pCommands)
{
    double seconds = 0;
    for (const ScriptCommand& command : pCommands)
        if (command.name == "wait")
            seconds += std::stod(command.args[0]);
    return seconds <= kPlayedSeconds && pCommands.size() <= kPlayedCommands;
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::string error;
    const auto commands = Script::Parse(in, "fuzz.script", error);
    if (!commands) {
        FuzzCheck(error.rfind("fuzz.script:", 0) == 0 && error.find('\n') == std::string::npos,
                  "a refused script gets one line naming it", error);
        return 0;
    }
    if (!ShortPlay(*commands))
        return 0;
    // The developer console over the board, or not, by the input.
    FuzzGameSetup setup;
    setup.m_dev = size % 2 == 1;
    const FuzzGameOutcome outcome = FuzzGame::Play(text, setup);
    FuzzCheck(outcome.m_status == 0, "the game plays every script it takes", outcome.m_err);
    return 0;
}
