// The canvas in windows of every shape: as large as fits, centred, and back again.
#include "platform/Letterbox.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

TEST(LetterboxTest, TheCanvasFillsTheWindowsShorterSideAndIsCentredAlongTheOther)
{
    struct Case {
        int width, height;
        float scale, left, top;
    };
    const Case cases[] = {
        {720, 1280, 1, 0, 0},
        {1920, 1080, 0.84375f, 656, 0},  // a laptop's landscape window: bars left and right
        {720, 1600, 1, 0, 160},          // a tall phone: bars above and below
        {1440, 2560, 2, 0, 0},           // HiDPI: twice the pixels
        {541, 1280, 541 / 720.0f, 0, 159}, // the bars come out whole pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Letterbox box(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale(), c.scale);
        EXPECT_EQ(box.left(), c.left);
        EXPECT_EQ(box.top(), c.top);
        Vec2 topLeft = box.ToPixels({-360, 640});
        EXPECT_FLOAT_EQ(topLeft.x, c.left);
        EXPECT_FLOAT_EQ(topLeft.y, c.top);
        Vec2 back = box.ToCanvas(box.ToPixels({100, -200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, -200, 1e-3);
    }
}

TEST(LetterboxTest, TheBarsAreNotCanvas)
{
    Letterbox box(1920, 1080);
    EXPECT_TRUE(box.InsideCanvas({960, 540}));
    EXPECT_FALSE(box.InsideCanvas({600, 540}));
    EXPECT_FALSE(box.InsideCanvas({1300, 540}));
    EXPECT_TRUE(Letterbox(720, 1280).InsideCanvas({0, 0}));
    EXPECT_FALSE(Letterbox(0, 0).InsideCanvas({0, 0})) << "a window with no area shows nothing";
}

TEST(LetterboxTest, TheFirstWindowFitsTheScreenAndIsNeverLargerThanTheCanvas)
{
    EXPECT_EQ(Letterbox::FittingWindow(1824, 993), (Vec2{558, 993})) << "a 1080p laptop";
    EXPECT_EQ(Letterbox::FittingWindow(3648, 1987), (Vec2{720, 1280}));
    EXPECT_EQ(Letterbox::FittingWindow(500, 1280), (Vec2{500, 888}));
}

} // namespace
} // namespace Rillway::Testing
