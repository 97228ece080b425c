// The tap rule: the state one tap leaves each kind in, and the fewest taps from one state to another.
#include "board/TapRule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Rillway {
namespace {

TEST(TapRule, OneTapByKind)
{
    struct Row {
        PumpType type;
        int32_t before;
        int32_t after;
    };
    const std::vector<Row> rows = {
        // The two-state pipes: 0 to 1, and every other state to 0.
        {PumpType::SingleLine, 0, 1},
        {PumpType::SingleLine, 1, 0},
        {PumpType::SingleLine, 2, 0},
        {PumpType::SingleLine, 3, 0},
        {PumpType::SingleLine, -1, 0},
        {PumpType::DoubleLine, 0, 1},
        {PumpType::DoubleLine, 3, 0},
        {PumpType::DoubleCurve, 1, 0},
        {PumpType::DoubleCurve, 2, 0},
        // The elbow goes round and stays put outside 0 to 3.
        {PumpType::SingleCurve, 0, 1},
        {PumpType::SingleCurve, 2, 3},
        {PumpType::SingleCurve, 3, 0},
        {PumpType::SingleCurve, 4, 4},
        {PumpType::SingleCurve, -1, -1},
        // The source and the sink never turn.
        {PumpType::StartPump, 3, 3},
        {PumpType::EndPump, 0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TappedRotateState(row.type, row.before), row.after)
            << "kind " << static_cast<int>(row.type) << " in state " << row.before;
}

TEST(TapRule, FewestTapsBetweenTwoStates)
{
    struct Row {
        PumpType type;
        int32_t from;
        int32_t to;
        std::optional<int32_t> taps;
    };
    const std::vector<Row> rows = {
        {PumpType::SingleLine, 1, 1, 0},
        {PumpType::SingleLine, 0, 1, 1},
        // From state 2 or 3 the first tap gives 0, the second 1.
        {PumpType::SingleLine, 2, 0, 1},
        {PumpType::SingleLine, 2, 1, 2},
        {PumpType::SingleLine, 3, 0, 1},
        {PumpType::SingleLine, 3, 1, 2},
        {PumpType::DoubleLine, 3, 0, 1},
        {PumpType::DoubleLine, 2, 1, 2},
        {PumpType::DoubleCurve, 3, 1, 2},
        {PumpType::SingleCurve, 1, 0, 3},
        {PumpType::SingleCurve, 3, 0, 1},
        {PumpType::SingleCurve, 0, 3, 3},
        // Where taps never get.
        {PumpType::SingleLine, 0, 2, std::nullopt},
        {PumpType::SingleCurve, 5, 0, std::nullopt},
        {PumpType::SingleCurve, 0, 4, std::nullopt},
        {PumpType::StartPump, 1, 2, std::nullopt},
        {PumpType::StartPump, 2, 2, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TapsToReach(row.type, row.from, row.to), row.taps)
            << "kind " << static_cast<int>(row.type) << " " << row.from << " -> " << row.to;
}

} // namespace
} // namespace Rillway
