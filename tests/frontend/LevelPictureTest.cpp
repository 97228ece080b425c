// Level 1 drawn offscreen: every cell where the scene puts it, in the colours of its art,
// and a tap at a piece's pixel turns that piece.
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/DrawList.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/PointerTaps.h"
#include "frontend/SvgRasterizer.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "shell/FixedLevelPanelManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace Rillway::Testing {
namespace {

// Points of a cell's picture, across and down: the centre and near the middle of each edge,
// where the pipes' openings are.
const Vec2 kSamples[] = {{0.5f, 0.5f}, {0.5f, 0.14f}, {0.86f, 0.5f}, {0.5f, 0.86f}, {0.14f, 0.5f}};

Vec2 At(const PixelQuad& q, Vec2 uv)
{
    return {q[0].x + uv.x * (q[1].x - q[0].x) + uv.y * (q[3].x - q[0].x),
            q[0].y + uv.x * (q[1].y - q[0].y) + uv.y * (q[3].y - q[0].y)};
}

bool Close(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16)
            return false;
    return true;
}

class LevelPictureTest : public GameFixture {
protected:
    void SetUp() override
    {
        services.memoryPrefs.SetInt("HowManyFixedLevel", 3); // past the tutorial
        LoadGame();
        FixedLevelPanelManager::Instance()->OnClickGridCell(1);
        loop->Advance(1.1); // the pieces have turned to their states
    }

    std::uint32_t Pixel(const PixelImage& frame, Vec2 p) const
    {
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::ostringstream err;
    OffscreenCanvas canvas{err};
    Letterbox box{720, 1280};
};

TEST_F(LevelPictureTest, EveryCellIsDrawnWhereTheSceneHasItInTheColoursOfItsArt)
{
    auto frame = canvas.Draw(*scene);
    ASSERT_TRUE(frame);
    GameObject* board = Panel("RillwayGamePanel/PumpPanel");
    int cells = 0;
    for (const auto& cell : board->children()) {
        if (!cell->activeInHierarchy())
            continue;
        ++cells;
        const std::string& sprite = cell->GetComponent<Image>()->sprite;
        PixelQuad quad = DrawList::QuadOf(*cell, box);
        Vec2 size = {std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y),
                     std::hypot(quad[3].x - quad[0].x, quad[3].y - quad[0].y)};
        std::string error;
        auto art = SvgRasterizer::Rasterize(Resources::DataDir() + "/art/" + sprite + ".svg",
                                            static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), error);
        ASSERT_TRUE(art) << error;
        for (Vec2 uv : kSamples) {
            std::uint32_t drawn = Pixel(*frame, At(quad, uv));
            std::uint32_t painted = art->At(static_cast<int>(uv.x * static_cast<float>(art->width)),
                                            static_cast<int>(uv.y * static_cast<float>(art->height)));
            EXPECT_TRUE(Close(drawn, painted)) << cell->name() << " (" << sprite << ") at " << uv.x << ", " << uv.y
                                               << ": drawn " << std::hex << drawn << ", art " << painted;
        }
    }
    EXPECT_EQ(cells, 24) << "level 1 is a board of 6 rows of 4";
    EXPECT_EQ(err.str(), "");
}

TEST_F(LevelPictureTest, ATapAtAPiecesPixelTurnsIt)
{
    Pump* piece = RLProxy::Instance()->CheckIfPumpDataExist(2, 1);
    ASSERT_NE(piece, nullptr);
    int before = piece->m_currRotateState;
    PixelQuad quad = DrawList::QuadOf(*piece->gameObject(), box);
    // Near the middle of the cell's left edge on the screen, whichever way the piece is turned.
    PixelRect cell = DrawList::Bounds(quad);
    Vec2 leftEdge{static_cast<float>(cell.x) + 0.14f * static_cast<float>(cell.width),
                  static_cast<float>(cell.y) + 0.5f * static_cast<float>(cell.height)};
    auto left = [&](const PixelImage& frame) { return Pixel(frame, leftEdge); };
    std::uint32_t leftBefore = left(*canvas.Draw(*scene));

    // As the window does with a click: a press and a release at the piece's centre pixel.
    Vec2 centre = At(quad, {0.5f, 0.5f});
    PointerTaps taps;
    taps.Press(centre, box);
    auto tap = taps.Release(centre, box);
    ASSERT_TRUE(tap);
    loop->QueueTap(*tap);
    loop->Advance(0.6);

    EXPECT_NE(piece->m_currRotateState, before);
    // The straight piece stood upright; turned, its pipe now reaches the left edge.
    std::uint32_t leftAfter = left(*canvas.Draw(*scene));
    EXPECT_FALSE(Close(leftBefore, leftAfter)) << std::hex << leftBefore << " then " << leftAfter;
}

} // namespace
} // namespace Rillway::Testing
