// The headless game for the fuzz targets: the driver's own play, in this
// process, with the profile in memory, so one input costs milliseconds.
#pragma once

#include "ads/AdNetworkSimSettings.h"
#include "board/LevelCatalogue.h"
#include "platform/IDateService.h"
#include "platform/IPreferenceStore.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

struct FuzzGameSetup {
    LocalDate m_date{2026, 12, 23};
    bool m_dev = false;
    // Stored in the fresh profile before start-up.
    std::vector<PreferenceEntry> m_prefs;
    // A file that replaces the shipped advert configuration; empty for the shipped one.
    std::string m_adsConfig;
    std::optional<AdNetworkSimSettings> m_adsSimulation;
    // Catalogues played instead of the shipped ones; either may be left out.
    const LevelData* m_fixed = nullptr;
    const LevelDailyData* m_daily = nullptr;
    // A level file to open over the main menu, as --level-file does; empty for none.
    std::string m_levelFile;
};

struct FuzzGameOutcome {
    // The driver's exit status: 0, 1 when the game failed, or 2 for a level file
    // or one of the game's own files that it refused, with its one line in m_err.
    int m_status = 0;
    std::string m_out;
    std::string m_err;
    // Whether a tap of the script was refused; on the shipped data the roads take every tap.
    bool AnyTapRefused() const { return m_out.find("\"refused\"") != std::string::npos; }
};

class FuzzGame {
public:
    // A fresh player's road through every screen in a dozen seconds of game
    // time, each tap taken: the settings, level 1 won with the tutorial, the
    // next level's lightning hint through its guide, then the explode hint and
    // a skip, back to the grid, a daily level.
    static constexpr const char* kRoad = R"(wait 1.1
tap MainUIPanel/musicButton
tap MainUIPanel/trBut
tap MainUIPanel/enBut
tap MainUIPanel/FixLevelButton
wait 1
tap FixedLevelPanel/levelsGridPanel/1
wait 1.1
tap NewBieGuidePanel/myClickImg
tap NewBieGuidePanel/myClickImg
wait 3.1
tap ScoreUIPanel/NextBtn
wait 1.5
tap NewBieGuidePanel/myClickImg
wait 0.8
tap BattleUIPanel/bottomPanel/clearNoUsePump
wait 0.8
tap BattleUIPanel/bottomPanel/Jump2NextButton
wait 1.1
tap SecondPagePanel/Contain/back_Button
wait 1
daily 1 1
wait 1.1
tapcell 0 0
dump
)";

    // Every placement asked for, an advert closed early and one watched to
    // its end, the menu's own rewarded video; the road follows it.
    static constexpr const char* kAdvertRoad = R"(wait 1.1
advert inter FirstLoading
wait 2
advert inter StartGame
advert reward Gift
wait 1
tap AdvertPanel/closeButton
advert inter EndGame
wait 5.5
advert reward DoubleGift
advert inter HomeBack
advert inter Banner
advert reward None
tap MainUIPanel/NewAdButton
wait 5.5
)";

    // Plays pScript as `rillway --headless` does. The connectivity probe
    // answers "offline" at once, whatever address a configuration names, so
    // no input reaches the network. A script the driver refuses is a fault of
    // the target, which stops it.
    static FuzzGameOutcome Play(const std::string& pScript, const FuzzGameSetup& pSetup);

    // The shipped catalogues, read once a process: parsing the daily one for
    // each input would cost most of a target's time under the sanitizers.
    static const LevelData& ShippedFixed();
    static const LevelDailyData& ShippedDaily();
};

} // namespace Rillway
