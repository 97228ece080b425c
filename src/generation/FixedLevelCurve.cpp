// The chapters' settings and the rise of the aims within a chapter.
#include "generation/FixedLevelCurve.h"

#include <algorithm>

namespace Rillway {

namespace {

// New kinds come one chapter at a time: straights and elbows on the small
// sheet, then crossings, double elbows, and routes that cross themselves.
constexpr std::array<FixedChapter, FixedLevelCurve::kChapterCount> kChapters{{
    {true, 3, 7, 1, 6, 60, {1, 1, 0, 0}, 45, 0, 0, 0},
    {false, 5, 9, 3, 8, 40, {3, 3, 1, 0}, 45, 15, 0, 0},
    {false, 7, 11, 5, 11, 25, {3, 3, 1, 1}, 45, 10, 10, 0},
    {false, 9, 13, 7, 14, 15, {3, 3, 1, 1}, 45, 10, 10, 25},
    {false, 11, 15, 9, 17, 5, {3, 3, 1, 1}, 45, 10, 10, 25},
    {false, 13, 17, 11, 20, 0, {3, 3, 1, 1}, 45, 10, 10, 25},
    {false, 15, 19, 13, 23, 0, {3, 3, 1, 1}, 45, 10, 10, 30},
    {false, 17, 21, 15, 26, 0, {3, 3, 1, 1}, 45, 10, 10, 30},
    {false, 19, 23, 17, 29, 0, {3, 3, 1, 1}, 45, 10, 10, 30},
    {false, 21, 25, 19, 32, 0, {3, 3, 1, 1}, 45, 10, 10, 30},
}};

// The breathers come after a run of rising levels, before the last stretch.
constexpr int32_t kFirstBreather = 5;
constexpr int32_t kSecondBreather = 11;
constexpr int32_t kBreatherDrop = 2;
// Where a chapter shows a route that crosses itself: once in the first half, once near the end.
constexpr std::array<int32_t, 2> kCrossingShowcases{8, 14};

int32_t Aim(int32_t pMin, int32_t pMax, int32_t pIndex)
{
    const int32_t last = FixedLevelCurve::kLevelsPerChapter - 1;
    if (pIndex >= last)
        return pMax;
    // Rounded to the nearest, from pMin at the first level to pMax - 1 at the one before the last.
    const int32_t span = std::max(0, pMax - 1 - pMin);
    int32_t aim = pMin + (span * pIndex * 2 + (last - 1)) / (2 * (last - 1));
    if (pIndex == kFirstBreather || pIndex == kSecondBreather)
        aim -= kBreatherDrop;
    return std::clamp(aim, pMin, pMax);
}

} // namespace

int32_t FixedLevelCurve::ChapterOf(int32_t pLevel) { return pLevel < 1 ? 1 : (pLevel - 1) / kLevelsPerChapter + 1; }

const FixedChapter& FixedLevelCurve::Chapter(int32_t pChapter)
{
    return kChapters[static_cast<size_t>(std::clamp(pChapter, 1, kChapterCount) - 1)];
}

FixedLevelTarget FixedLevelCurve::TargetFor(int32_t pLevel)
{
    FixedLevelTarget target;
    target.m_chapter = ChapterOf(pLevel);
    target.m_indexInChapter = pLevel < 1 ? 0 : (pLevel - 1) % kLevelsPerChapter;
    const FixedChapter& chapter = Chapter(target.m_chapter);
    target.m_routePieces = Aim(chapter.m_routeMin, chapter.m_routeMax, target.m_indexInChapter);
    target.m_standardTaps = Aim(chapter.m_tapsMin, chapter.m_tapsMax, target.m_indexInChapter);
    target.m_crossesItself = chapter.m_selfCrossingPercent > 0 &&
                             std::find(kCrossingShowcases.begin(), kCrossingShowcases.end(), target.m_indexInChapter) !=
                                 kCrossingShowcases.end();
    return target;
}

} // namespace Rillway
