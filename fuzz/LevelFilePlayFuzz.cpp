// A level file handed to the game, as rillway --level-file reads it: refused
// with one line naming the file, or opened over the main menu and played: its
// hints, a tap on every cell (the source's lets the water run), the replay, a
// restart and the way back. The game must come through it.
#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "FuzzTempFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Rillway {
namespace {

std::string Road()
{
    std::string road = "wait 1.1\ntap BattleUIPanel/bottomPanel/clearNoUsePump\nwait 0.8\n"
                       "tap BattleUIPanel/bottomPanel/tips4Pumps\nwait 1\n";
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 6; ++column)
            road += "tapcell " + std::to_string(row) + " " + std::to_string(column) + "\n";
    return road + "wait 5\ntap ScoreUIPanel/ReplyBtn\nwait 1.1\ntapcell 0 0\n"
                  "tap BattleUIPanel/bottomPanel/Jump2NextButton\nwait 0.5\nkey Escape\nwait 0.5\ndump\n";
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    FuzzGameSetup setup;
    setup.m_levelFile = FuzzTempFolder::Write("fuzz.level", std::string_view(reinterpret_cast<const char*>(data), size));
    const FuzzGameOutcome outcome = FuzzGame::Play(Road(), setup);
    if (outcome.m_status == 2) {
        FuzzCheck(outcome.m_err.rfind(setup.m_levelFile + ": ", 0) == 0 &&
                      outcome.m_err.find('\n') == outcome.m_err.size() - 1,
                  "a refused level file gets one line naming it", outcome.m_err);
        return 0;
    }
    FuzzCheck(outcome.m_status == 0, "the game plays every level file it takes", outcome.m_err);
    return 0;
}
