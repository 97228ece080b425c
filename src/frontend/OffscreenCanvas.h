// Pictures of a scene with no window: the headless driver's shots, drawn by the software renderer.
#pragma once

#include "frontend/GameWindow.h"
#include "frontend/SceneRenderer.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace Rillway {

class Scene;

class OffscreenCanvas {
public:
    explicit OffscreenCanvas(std::ostream& err) : m_err(err) {}

    // Draws the scene at the canvas's own size; answers what went wrong, or nothing.
    std::optional<std::string> Shot(const Scene& scene, const std::string& path);
    // The frame as drawn, for checks by pixel; nothing when no renderer can be made.
    std::optional<PixelImage> Draw(const Scene& scene);

private:
    std::ostream& m_err;
    // Made at the first picture, so that runs without one never start SDL.
    std::unique_ptr<GameWindow> m_window;
    std::unique_ptr<SceneRenderer> m_renderer;
    std::string m_error;
};

} // namespace Rillway
