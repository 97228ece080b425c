// The median frame time over the last 120 frames.
#include "frontend/FrameTimes.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

TEST(FrameTimesTest, TheMedianOfTheLastHundredAndTwentyFrames)
{
    FrameTimes times;
    EXPECT_EQ(times.Median(), 0);
    for (double ms : {5.0, 1.0, 3.0})
        times.Add(ms);
    EXPECT_EQ(times.Median(), 3);
    times.Add(100);
    // Sorted, the values are 1, 3, 5 and 100, so the median is (3 + 5) / 2.
    EXPECT_EQ(times.Median(), 4) << "an even count takes the middle two";

    FrameTimes many;
    for (int i = 0; i < 200; ++i)
        many.Add(i);
    // Their middle two are 139 and 140.
    EXPECT_EQ(many.Median(), 139.5) << "frames 80 to 199";
}

} // namespace
} // namespace Rillway::Testing
