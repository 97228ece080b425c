// The player's statistics, read from what the profile holds: the stars the game
// stores for each fixed level it is won, and the few records kept for them
// alone (each level's best taps and time, the play time, the daily streak).
#pragma once

#include "platform/IDateService.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class IPreferenceStore;

class PlayStatistics {
public:
    // Followed by the level number: the fewest taps and the shortest time, in
    // milliseconds, of the level's wins.
    static constexpr const char* kBestTapsKey = "BestTaps";
    static constexpr const char* kBestTimeKey = "BestTime";
    // Whole seconds the game has run.
    static constexpr const char* kPlaySecondsKey = "PlaySeconds";
    // Whether a key is one of the records above or the daily streak's.
    static bool IsOwnKey(const std::string& pKey);

    // One fixed level the player has won.
    struct LevelLine {
        int m_level = 0;
        int m_stars = 0;
        // Absent for a level won before the game kept them.
        std::optional<int> m_bestTaps;
        std::optional<int> m_bestMilliseconds;
        bool operator==(const LevelLine&) const = default;
    };
    struct Summary {
        int m_levelsPassed = 0;
        int m_stars = 0;
        // Three for every level of the catalogue.
        int m_maxStars = 0;
        int m_threeStarLevels = 0;
        std::vector<LevelLine> m_levels;
        int m_playSeconds = 0;
        int m_dailyStreak = 0;
        int m_bestDailyStreak = 0;
    };
    // Over a catalogue of pLevelCount fixed levels, on pToday.
    static Summary Read(const IPreferenceStore& pPrefs, int pLevelCount, LocalDate pToday);

    // A win of fixed level pLevel with pTaps taps after pSeconds (negative when
    // the level's timer had already stopped: a second walk to the sink).
    static void RecordFixedWin(IPreferenceStore& pPrefs, int pLevel, int pTaps, float pSeconds);
    static void AddPlaySeconds(IPreferenceStore& pPrefs, int pSeconds);
};

} // namespace Rillway
