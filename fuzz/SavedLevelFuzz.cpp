// The saved level the profile holds: the game starts on any text under
// "SavedLevel", offers to continue only a level it can build, and plays the
// level it resumes. The seeds are records of level 3, so the mutations reach
// the resumed board, its counters, hints and timer.
#include "FuzzCheck.h"
#include "FuzzGame.h"

#include "platform/Json.h"
#include "shell/SavedLevelManager.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The resumed level is played on: a tap, both hints, the search, the water.
constexpr const char* kContinue = R"(wait 0.1
tap MainUIPanel/ContinueButton
tapcell 1 0
tap BattleUIPanel/bottomPanel/tips4Pumps
tap BattleUIPanel/bottomPanel/clearNoUsePump
wait 1.2
tapcell 1 0
tapcell 1 3
wait 1
dump
)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzGameSetup setup;
    setup.m_prefs.push_back({"HowManyFixedLevel", 3});
    setup.m_prefs.push_back({"PlayerCoins", 200});
    setup.m_prefs.push_back({SavedLevelManager::kKey, text});
    const FuzzGameOutcome outcome = FuzzGame::Play(kContinue, setup);
    FuzzCheck(outcome.m_status == 0, "the game plays on any saved level", outcome.m_err);
    // Whatever the record held, what is left in play is a level of the game or none.
    std::istringstream lines(outcome.m_out);
    for (std::string line; std::getline(lines, line);) {
        const Json state = Json::parse(line);
        if (state.contains("level") && !state.contains("refused"))
            FuzzCheck(state["level"] == 0 || state["level"] == 3, "only the saved level opens", line);
    }
    return 0;
}
