// The difficulty curve of the fixed levels: what each chapter asks of its boards, and each level's aim within it.
#pragma once

#include <array>
#include <cstdint>

namespace Rillway {

// One chapter of sixteen levels. Route pieces (N) and standard taps (S) are
// those of the game's own target route, so they are what the player is rated on.
struct FixedChapter {
    bool m_isSheet4X6 = false;
    int32_t m_routeMin = 0;
    int32_t m_routeMax = 0;
    int32_t m_tapsMin = 0;
    int32_t m_tapsMax = 0;
    // Of the cells off the route, the share left blank: early boards stay
    // sparse so the route is easy to see.
    int32_t m_blankPercent = 0;
    // Kinds of the pieces off the route by weight: straight, elbow, crossing, double elbow.
    std::array<int32_t, 4> m_distractorWeights{};
    // How often the carved route goes straight on instead of turning.
    int32_t m_straightPercent = 50;
    // How often a straight run of the route is a crossing, and a turn a double
    // elbow; zero keeps the kind for a later chapter to introduce.
    int32_t m_crossingPercent = 0;
    int32_t m_doubleElbowPercent = 0;
    // How often the carved route is let cross itself over a crossing; where
    // it may, two levels of the chapter show it off (FixedLevelTarget).
    int32_t m_selfCrossingPercent = 0;
};

// What one level aims at.
struct FixedLevelTarget {
    int32_t m_chapter = 1;
    // 0 to 15.
    int32_t m_indexInChapter = 0;
    int32_t m_routePieces = 0;
    int32_t m_standardTaps = 0;
    // The target route must pass a crossing twice, once each way.
    bool m_crossesItself = false;
};

class FixedLevelCurve {
public:
    static constexpr int32_t kLevelsPerChapter = 16;
    static constexpr int32_t kChapterCount = 10;

    // Chapter of a level, from 1.
    static int32_t ChapterOf(int32_t pLevel);
    // Chapters past the last keep its settings, so a longer catalogue stays at the top of the curve.
    static const FixedChapter& Chapter(int32_t pChapter);
    // Within a chapter the aim rises from its minimum to one short of its
    // maximum, dips twice for a breather, and the last level is the chapter's
    // hardest; the next chapter starts a little easier than this one ended.
    static FixedLevelTarget TargetFor(int32_t pLevel);
};

} // namespace Rillway
