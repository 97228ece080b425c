/*
 * Runs the game without a window up to the moment when one level lies settled on its board. The
 * constructor loads the scene, finds the tray and the pieces' panel, opens the level and advances
 * the frame loop past the route search. From then on the other methods only read that scene. They
 * all measure through the same letterbox, so items, frame, route and cell size share one pixel
 * space.
 */
#include "app/gen/LevelStage.h"

#include "board/Pump.h"
#include "board/RLProxy.h"
#include "platform/FrameLoop.h"
#include "shell/GameScene.h"
#include "shell/GameSounds.h"
#include "shell/LevelFileOpener.h"

#include <cmath>
#include <stdexcept>

namespace Rillway {

namespace {

// Past the route search, a second after the load, and the pieces' turns.
constexpr double kSettleSeconds = 1.1;

// The midpoint of two opposite corners, which stays the centre however the quad is turned or
// mirrored.
Vec2 Centre(const PixelQuad& pQuad)
{
    return {(pQuad[0].x + pQuad[2].x) / 2, (pQuad[0].y + pQuad[2].y) / 2};
}

} // namespace

LevelStage::LevelStage(const LevelDataInfo& pLevel)
{
    m_services.sound.clipSeconds = GameSounds::Lengths();
    GameObject* root = GameScene::Load(m_scene);
    m_tray = root->Find("BattleUIPanel/bgImage");
    m_pieces = root->Find("RillwayGamePanel/PumpPanel");
    if (!m_tray || !m_pieces)
        throw std::runtime_error(GameScene::ScenePath() + ": no BattleUIPanel/bgImage or RillwayGamePanel/PumpPanel to draw");
    m_loop = std::make_unique<FrameLoop>(m_scene);
    m_loop->Step(0);
    LevelFileOpener::Open(pLevel, pLevel.levelID);
    m_loop->Advance(kSettleSeconds);
}

LevelStage::~LevelStage() = default;

std::vector<DrawItem> LevelStage::Items() const
{
    std::vector<DrawItem> items = DrawList::Build(*m_tray, m_box);
    for (DrawItem& piece : DrawList::Build(*m_pieces, m_box))
        items.push_back(std::move(piece));
    return items;
}

PixelRect LevelStage::Frame() const { return DrawList::Bounds(DrawList::QuadOf(*m_tray, m_box)); }

std::vector<Vec2> LevelStage::Route() const
{
    std::vector<Vec2> centres;
    if (const auto& route = RLProxy::Instance()->GetTargetPumpData())
        for (const Pump* piece : *route)
            if (piece)
                centres.push_back(Centre(DrawList::QuadOf(*piece->gameObject(), m_box)));
    return centres;
}

float LevelStage::CellPixels() const
{
    // Without pieces there is nothing to measure, and the size is 0.
    if (m_pieces->children().empty())
        return 0;
    const PixelQuad quad = DrawList::QuadOf(*m_pieces->children().front(), m_box);
    // The edge's length, not its x extent, since a piece may be turned: an edge of (0, 90) still
    // measures 90.
    return std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y);
}

} // namespace Rillway
