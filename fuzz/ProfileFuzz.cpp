// The strings the game keeps in the profile: "MyChallengeResult" (the day's
// daily results), "LocalTime" (the day of the last start) and "DailyResults"
// (the generator's saved levels). An input holds them in that order,
// separated by NUL bytes; a part left out is a key not stored. The game starts
// on that profile, on the stored day when it is one, and opens each daily
// level from the list; then the generator restores each saved level and it
// is searched as solve does.
#include "FuzzCheck.h"
#include "FuzzGame.h"

#include "app/gen/SolveCommand.h"
#include "generation/DataSelfGenerate.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"
#include "shell/LocalTimeStamp.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Rillway {
namespace {

// A profile past level 64, which the main menu offers the daily challenge to.
constexpr int kDailyOpenLevel = 65;
// Enough saved levels to reach every kind of entry, few enough to stay quick.
constexpr int kRestoredLevels = 8;

// Each level of the list opened, where the list lets it, and left again
// before its search, which the stored strings do not reach. The way back
// leads to the list from a level and to the menu from the list, whose button
// opens the list again: a few seconds of game time in all.
std::string DailyListScript()
{
    const std::string openList = "tap MainUIPanel/DailyChallengeButton\nwait 0.5\n";
    std::string script = "wait 1.1\n" + openList;
    for (int cell = 1; cell <= 5; ++cell)
        script += "tap DailyChallengePanel/Scroll View/Viewport/Content/DailyCell" + std::to_string(cell) +
                  "/bg_Image\nwait 0.2\ndump\ntap SecondPagePanel/Contain/back_Button\nwait 0.5\n" + openList;
    return script + "dump\n";
}

bool IsDay(const LocalDate& pDate)
{
    return pDate.year >= 1 && pDate.year <= 9999 && pDate.month >= 1 && pDate.month <= 12 && pDate.day >= 1 &&
           pDate.day <= 31;
}

void RestoreSavedLevels(const std::string& pDailyResults)
{
    HeadlessServices services;
    services.memoryPrefs.SetString(DataSelfGenerate::kSavedLevelsKey, pDailyResults);
    Scene scene;
    auto* generator = scene.CreateRoot("DataSelfGenerate")->AddComponent<DataSelfGenerate>();
    generator->GetDailyResultsData();
    const int saved = static_cast<int>(generator->m_savedLevelData.size());
    for (int level = 1; level <= saved && level <= kRestoredLevels; ++level) {
        generator->GenerateOldData(level);
        const SolveOutcome outcome = RunSolve("game", DataSelfGenerate::LevelText(DataSelfGenerate::result), "DailyResults");
        FuzzCheck(outcome.m_status == 0 || outcome.m_status == 2, "a restored level is searched or refused");
    }
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && parts.size() < 3)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    FuzzGameSetup setup;
    setup.m_prefs.push_back({"HowManyFixedLevel", kDailyOpenLevel});
    setup.m_prefs.push_back({"MyChallengeResult", parts[0]});
    if (parts.size() > 1) {
        setup.m_prefs.push_back({"LocalTime", parts[1]});
        // On the stored day the results stand; on another the start clears them.
        const LocalTimeStamp stamp = LocalTimeStamp::Parse(parts[1]);
        if (stamp.date && IsDay(*stamp.date))
            setup.m_date = *stamp.date;
    }
    if (parts.size() > 2)
        setup.m_prefs.push_back({"DailyResults", parts[2]});
    const FuzzGameOutcome outcome = FuzzGame::Play(DailyListScript(), setup);
    FuzzCheck(outcome.m_status == 0, "the game plays on any stored strings", outcome.m_err);
    if (parts.size() > 2)
        RestoreSavedLevels(parts[2]);
    return 0;
}
