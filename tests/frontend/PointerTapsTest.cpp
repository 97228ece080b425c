// A press and a release make a tap where the press was, if they stay close and on the canvas.
#include "frontend/PointerTaps.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

TEST(PointerTapsTest, APressAndACloseReleaseTapWhereThePressWas)
{
    Letterbox box(1440, 2560); // two pixels a canvas unit
    PointerTaps taps;
    taps.Press({720, 1280}, box);
    auto tap = taps.Release({740, 1290}, box);
    ASSERT_TRUE(tap);
    EXPECT_EQ(*tap, (Vec2{0, 0}));
    EXPECT_FALSE(taps.Release({720, 1280}, box)) << "one release ends one tap";
}

TEST(PointerTapsTest, DragsReleasesWithoutAPressAndTheBarsMakeNoTap)
{
    Letterbox wide(1920, 1080);
    PointerTaps taps;
    EXPECT_FALSE(taps.Release({960, 540}, wide));

    taps.Press({960, 540}, wide);
    EXPECT_FALSE(taps.Release({960, 540 + (PointerTaps::kSlop + 2) * wide.scale()}, wide)) << "a drag";

    taps.Press({100, 540}, wide);
    EXPECT_FALSE(taps.Release({100, 540}, wide)) << "a press in the bar beside the canvas";

    taps.Press({960, 540}, wide);
    EXPECT_FALSE(taps.Release({100, 540}, wide)) << "a release in the bar";
}

} // namespace
} // namespace Rillway::Testing
