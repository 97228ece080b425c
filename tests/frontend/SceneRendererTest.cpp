// Pictures drawn by the software renderer, checked by pixel: orientation, tint, fade and fill.
#include "platform/DrawList.h"
#include "frontend/GameWindow.h"
#include "frontend/SceneRenderer.h"
#include "platform/Image.h"
#include "platform/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Pixels are 0xAARRGGBB: alpha in the top byte, then red, green and blue.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kYellow = 0xFFFFFF00, kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kNight = 0xFF0F2A3A; // the background behind everything

class SceneRendererTest : public testing::Test {
protected:
    // Failures here are EXPECTs because googletest's ASSERT macros return from the function, which
    // a constructor does not allow.
    SceneRendererTest()
    {
        std::string error;
        window = GameWindow::Offscreen(error);
        EXPECT_TRUE(window) << error;
        renderer = std::make_unique<SceneRenderer>(window->renderer(), RILLWAY_TEST_DIR "/frontend/art", err);
        canvas = scene.CreateRoot("Canvas");
        canvas->size = {720, 1280};
        square = canvas->CreateChild("Square");
        square->size = {200, 200}; // pixels 260..460 across, 540..740 down
        image = square->AddComponent<Image>();
        image->sprite = "white";
    }

    // Builds the draw list afresh from the scene, so a test changes the square or its image and
    // calls this again to see the effect.
    PixelImage Draw()
    {
        renderer->Draw(DrawList::Build(scene, window->Box()));
        return window->ReadPixels();
    }

    std::ostringstream err;
    // Declared before the renderer, which draws through this window's SDL renderer: members are
    // destroyed in reverse order, so the window goes last.
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    Scene scene;
    GameObject* canvas;
    GameObject* square;
    Image* image;
};

TEST_F(SceneRendererTest, ThePictureTurnsAndMirrorsWithItsObject)
{
    image->sprite = "quarters"; // red, green / yellow, blue
    struct Case {
        float angle;
        Vec3 scale;
        std::uint32_t topLeft, bottomLeft;
    };
    // Turned 90 degrees counterclockwise, the green top-right quarter comes to the top left and
    // the red top-left one to the bottom left, hence kGreen and kRed.
    const Case cases[] = {
        {0, {1, 1, 1}, kRed, kYellow},
        {90, {1, 1, 1}, kGreen, kRed},     // counterclockwise
        {-90, {1, 1, 1}, kYellow, 0xFF0000FF},
        {0, {-1, 1, 1}, kGreen, 0xFF0000FF}, // mirrored left to right
        {0, {1, -1, 1}, kYellow, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        square->angle = c.angle;
        square->localScale = c.scale;
        PixelImage frame = Draw();
        // The square spans 260..460 by 540..740, so (310, 590) and (310, 690) are the middles of
        // its two left quarters, well away from edges that filtering could blur. (100, 100) lies
        // outside it.
        EXPECT_EQ(frame.At(310, 590), c.topLeft);
        EXPECT_EQ(frame.At(310, 690), c.bottomLeft);
        EXPECT_EQ(frame.At(100, 100), kNight);
    }
}

TEST_F(SceneRendererTest, ColourTintsThePictureAndAlphaFadesIt)
{
    // The tint multiplies the picture's colour, and white times red is red.
    image->color = {1, 0, 0, 1};
    EXPECT_EQ(Draw().At(360, 640), kRed);
    image->color = {1, 1, 1, 0.5f};
    std::uint32_t faded = Draw().At(360, 640);
    // Allows each channel to be 2 off for rounding in the blend. Half-faded white over the
    // background should give red (15 + 255) / 2 = 135.
    auto near = [](std::uint32_t p, int shift, int want) { return std::abs(static_cast<int>((p >> shift) & 0xFF) - want) <= 2; };
    EXPECT_TRUE(near(faded, 16, (0x0F + 255) / 2) && near(faded, 8, (0x2A + 255) / 2) && near(faded, 0, (0x3A + 255) / 2))
        << std::hex << faded;
}

TEST_F(SceneRendererTest, AFillAmountUncoversThePictureFromItsOrigin)
{
    struct Probe {
        int x, y;
        bool drawn;
    };
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        std::vector<Probe> probes;
    };
    // The top-right corner of the square is pixel (460, 540); seen from it, (366, 574)
    // lies 20 degrees below the top edge and (426, 634) 20 degrees left of the right edge.
    const Case cases[] = {
        {"from the left", FillMethod::Horizontal, 0, false, {{310, 640, true}, {410, 640, false}}},
        {"from the right", FillMethod::Horizontal, 1, false, {{310, 640, false}, {410, 640, true}}},
        {"from the bottom", FillMethod::Vertical, 0, false, {{360, 590, false}, {360, 690, true}}},
        {"from the top", FillMethod::Vertical, 1, false, {{360, 590, true}, {360, 690, false}}},
        {"about the top-right corner", FillMethod::Radial90, 2, false, {{366, 574, true}, {426, 634, false}}},
        {"the other way round", FillMethod::Radial90, 2, true, {{366, 574, false}, {426, 634, true}}},
        {"about the bottom-left corner", FillMethod::Radial90, 0, false, {{426, 706, true}, {294, 574, false}}},
    };
    // Half of a straight fill ends at the middle of the square, x = 360 or y = 640, with a probe
    // 50 pixels to each side. Half of a Radial90 fill sweeps 45 of the 90 degrees at its corner.
    // Counterclockwise about the top right it starts at the top edge, so the probe 20 degrees
    // below that edge is drawn and the one 70 degrees round is not; clockwise it starts at the
    // right edge and the two swap.
    image->fillAmount = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        PixelImage frame = Draw();
        for (const Probe& p : c.probes)
            EXPECT_EQ(frame.At(p.x, p.y), p.drawn ? kWhite : kNight) << p.x << ", " << p.y;
    }
    image->fillMethod = FillMethod::Radial90;
    image->fillAmount = 1;
    PixelImage full = Draw();
    EXPECT_EQ(full.At(262, 738), kWhite) << "a full turn covers the far corner";
}

TEST_F(SceneRendererTest, PicturesAreRasterisedOncePerSizeAndAMissingOneIsReportedOnce)
{
    Draw();
    Draw();
    // The second draw took the picture from the cache.
    EXPECT_EQ(renderer->sprites().rasterizations(), 1);
    square->localScale = {1.5f, 1.5f, 1};
    Draw();
    EXPECT_EQ(renderer->sprites().rasterizations(), 2) << "a new size on screen";
    // The square is still 300 by 300 on screen, so the cached picture fits; turn and tint are
    // applied while drawing.
    square->angle = 90;
    image->color = {0, 1, 0, 1};
    Draw();
    EXPECT_EQ(renderer->sprites().rasterizations(), 2) << "a turn or a tint needs no new picture";

    // Each bad picture is drawn twice, so a failure that was not remembered would be reported
    // again. One has no file to load, and neither stops the drawing: the background shows in its
    // place.
    image->sprite = "nothing";
    Draw();
    Draw();
    image->sprite = "broken";
    EXPECT_EQ(Draw().At(360, 640), kNight);
    Draw();
    std::string said = err.str();
    EXPECT_THAT(said, HasSubstr("\"nothing\""));
    EXPECT_THAT(said, HasSubstr("\"broken\""));
    EXPECT_EQ(said.find("\"nothing\""), said.rfind("\"nothing\""));
    EXPECT_EQ(said.find("\"broken\""), said.rfind("\"broken\""));
}

TEST_F(SceneRendererTest, DrawingOnlyWhatChangedLeavesTheSamePictureAsDrawingEverything)
{
    image->sprite = "quarters";
    GameObject* other = canvas->CreateChild("Other");
    other->size = {120, 120};
    other->localPosition = {80, -60, 0};
    auto* otherImage = other->AddComponent<Image>();
    otherImage->sprite = "white";
    // Half transparent and at first overlapping the square, so old pixels left behind or an area
    // blended twice would change the colours compared below.
    otherImage->color = {0, 0, 1, 0.5f};
    auto before = DrawList::Build(scene, window->Box());
    renderer->Draw(before);

    other->localPosition = {-150, 200, 0}; // moved off the square
    square->angle = 30;                     // turned
    auto after = DrawList::Build(scene, window->Box());
    // Redraw paints only the changed areas and relies on the rest still holding what Draw(before)
    // left, so nothing may be drawn in between.
    renderer->Redraw(after, DrawList::Changes(before, after));
    // Read before the full draw replaces it.
    PixelImage partly = window->ReadPixels();
    renderer->Draw(after);
    PixelImage wholly = window->ReadPixels();
    EXPECT_TRUE(partly.pixels == wholly.pixels);
}

TEST_F(SceneRendererTest, WhatLiesWhollyUnderAnOpaquePictureIsNotDrawn)
{
    GameObject* under = canvas->CreateChild("Under");
    under->size = {100, 100};
    under->AddComponent<Image>()->sprite = "quarters";
    // Drawing follows sibling order, so the first sibling lies beneath the square.
    under->SetAsFirstSibling();
    Draw();
    EXPECT_EQ(renderer->sprites().rasterizations(), 1) << "the square hides it: it is not even rasterised";
    image->color.a = 0.5f; // a faded square lets it through
    // The pixel falls in the red quarter of the picture below; half white over it gives about 255,
    // 127, 127.
    EXPECT_NE(Draw().At(350, 630), kWhite);
    EXPECT_EQ(renderer->sprites().rasterizations(), 2);
}

} // namespace
} // namespace Rillway::Testing
