// The level in play as the profile keeps it, so that a later run continues it
// exactly where it was left: which level, how its pieces stand, its counters,
// its hints and its timer. One text, written whole, so a kill leaves either the
// record before a tap or the one after it.
#pragma once

#include "board/PumpDirType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rillway {

struct LevelDataInfo;

struct SavedLevelRecord {
    // The fixed level on the board; 0 for a daily level.
    int m_level = 0;
    // A daily level: the challenge on the board, the daily list's level being
    // played (one past the challenge after going on from the last one) and the
    // login day that chose the challenge's record.
    int m_challenge = 0;
    int m_listLevel = 0;
    int m_day = 0;
    // Of the catalogue record the board was built from: a new catalogue that
    // changed the level changes it.
    std::string m_fingerprint;
    // Every piece's rotation state, rows from the top, columns from the left.
    std::vector<int> m_rotations;
    int m_taps = 0;
    int m_standard = 0;
    int m_routePieces = 0;
    // Where the next lightning press looks along the route, and the explode hint.
    int m_lightningIndex = 1;
    bool m_explodeUsed = false;
    // The pieces the lightning has tipped and those the explosion has cleared.
    std::vector<BoardCell> m_lit;
    std::vector<BoardCell> m_broken;
    // The level timer.
    float m_seconds = 0;

    bool IsDaily() const { return m_challenge > 0; }
    bool operator==(const SavedLevelRecord&) const = default;

    std::string ToText() const;
    // The record a text holds, or none, with what is wrong in pError: the text
    // comes from a profile, which anything may have written.
    static std::optional<SavedLevelRecord> Parse(std::string_view pText, std::string& pError);
    // Sixteen hex digits that change with any field of the record.
    static std::string Fingerprint(const LevelDataInfo& pLevel);
};

} // namespace Rillway
