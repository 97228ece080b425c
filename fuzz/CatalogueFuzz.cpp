// The level catalogues, both kinds, as the game and rillway-gen read them. A
// catalogue that reads must come back the same through the file layout, be
// checked without fault, and each of its first levels be searched; its first
// level is then played in the game, with the shipped catalogue of the other kind.
#include "FuzzCheck.h"
#include "FuzzGame.h"

#include "app/gen/CatalogueText.h"
#include "board/LevelCatalogue.h"
#include "board/RouteSearch.h"
#include "generation/SolverRouteSearch.h"
#include "platform/Json.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Rillway {
namespace {

// Enough to reach every kind of record a mutation makes, few enough to keep the searches quick.
constexpr std::size_t kSearchedLevels = 8;
const std::string kSource = "fuzz.json";

// The script that opens a level, lets the search run, then taps its source and lets the water run.
std::string PlayScript(const std::string& pOpen, const LevelDataInfo& pLevel, bool pIsSheet4X6)
{
    std::string script = pOpen + "\nwait 1.1\n";
    const SearchBoard board = SearchBoardFromLevel(pLevel, pIsSheet4X6);
    for (int32_t row = 0; row < board.Rows(); ++row)
        for (int32_t column = 0; column < board.Columns(); ++column)
            if (const auto cell = board.At({row, column}); cell && cell->m_type == PumpType::StartPump)
                script += "tapcell " + std::to_string(row) + " " + std::to_string(column) + "\n";
    return script + "wait 4\ndump\n";
}

void Search(const LevelDataInfo& pLevel, bool pIsSheet4X6)
{
    const SearchBoard board = SearchBoardFromLevel(pLevel, pIsSheet4X6);
    const TargetRoute game = RouteSearch().Run(board);
    const TargetRoute solver = SolverRouteSearch().Run(board);
    FuzzCheck(game.m_route.size() == game.m_winRotateStates.size(), "a winning state for every route entry");
    FuzzCheck(solver.m_route.size() == solver.m_winRotateStates.size(), "a winning state for every solver route entry");
}

void UseFixed(const LevelData& pData)
{
    FuzzCheck(ParseLevelData(CatalogueText(ToJson(pData)), kSource) == pData, "a fixed catalogue reads back as written");
    ValidateLevelData(pData);
    for (std::size_t i = 0; i < std::min(pData.levelDataInfo.size(), kSearchedLevels); ++i)
        Search(pData.levelDataInfo[i], pData.levelDataInfo[i].isSheet4X6);
    if (pData.levelDataInfo.empty())
        return;
    FuzzGameSetup setup;
    setup.m_fixed = &pData;
    const LevelDataInfo& first = pData.levelDataInfo.front();
    const FuzzGameOutcome outcome = FuzzGame::Play(PlayScript("level 1", first, first.isSheet4X6), setup);
    FuzzCheck(outcome.m_status == 0, "the game plays level 1", outcome.m_err);
}

void UseDaily(const LevelDailyData& pData)
{
    FuzzCheck(ParseLevelDailyData(CatalogueText(ToJson(pData)), kSource) == pData, "a daily catalogue reads back as written");
    ValidateLevelDailyData(pData);
    std::size_t searched = 0;
    for (const ChallengeLevel& challenge : pData.challengeLevel)
        for (const LevelDataInfo& level : challenge.levelDataInfo)
            if (searched++ < kSearchedLevels)
                Search(level, false);
    if (pData.challengeLevel.empty() || pData.challengeLevel.front().levelDataInfo.empty())
        return;
    FuzzGameSetup setup;
    setup.m_daily = &pData;
    const LevelDataInfo& first = pData.challengeLevel.front().levelDataInfo.front();
    const FuzzGameOutcome outcome = FuzzGame::Play(PlayScript("daily 1 1", first, false), setup);
    FuzzCheck(outcome.m_status == 0, "the game plays challenge 1, day 1", outcome.m_err);
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Only the reading may refuse an input; whatever follows must not throw.
    std::optional<LevelData> fixed;
    try {
        fixed = ParseLevelData(text, kSource);
    } catch (const std::runtime_error&) {
    }
    if (fixed)
        UseFixed(*fixed);
    std::optional<LevelDailyData> daily;
    try {
        daily = ParseLevelDailyData(text, kSource);
    } catch (const std::runtime_error&) {
    }
    if (daily)
        UseDaily(*daily);
    return 0;
}
