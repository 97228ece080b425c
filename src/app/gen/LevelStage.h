// The game itself, headless and in memory, with one level on its board: what
// it draws of the board, and where its target route runs, for rillway-gen render.
#pragma once

#include "board/LevelCatalogue.h"
#include "platform/DrawList.h"
#include "platform/HeadlessServices.h"
#include "platform/Letterbox.h"
#include "platform/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace Rillway {

class FrameLoop;

class LevelStage {
public:
    // Starts the game on a fresh profile in memory, opens pLevel as a level
    // file, and lets the pieces turn to their states and the route search run.
    // Throws std::runtime_error when the game's own data cannot be loaded.
    explicit LevelStage(const LevelDataInfo& pLevel);
    ~LevelStage();
    LevelStage(const LevelStage&) = delete;
    LevelStage& operator=(const LevelStage&) = delete;

    // On the 720 x 1280 canvas at one pixel a unit: the tray, then the pieces,
    // as the game draws them at rest (no water has run, so its pictures are empty).
    std::vector<DrawItem> Items() const;
    // The tray's rectangle, which frames the picture.
    PixelRect Frame() const;
    // The centres of the target route's cells from the source to the sink, a
    // cell crossed twice listed twice; empty when the search found no route.
    std::vector<Vec2> Route() const;
    // The side of one cell.
    float CellPixels() const;

private:
    HeadlessServices m_services;
    Scene m_scene;
    std::unique_ptr<FrameLoop> m_loop;
    Letterbox m_box{static_cast<int>(Letterbox::kCanvasWidth), static_cast<int>(Letterbox::kCanvasHeight)};
    GameObject* m_tray = nullptr;
    GameObject* m_pieces = nullptr;
};

} // namespace Rillway
