/*
 * Draws a scene into memory and returns the pixels or saves them as a PNG; the first picture makes
 * the window and renderer, which later ones reuse.
 */
#include "frontend/OffscreenCanvas.h"

#include "platform/DrawList.h"
#include "frontend/PngFile.h"
#include "platform/Resources.h"

namespace Rillway {

std::optional<PixelImage> OffscreenCanvas::Draw(const Scene& scene)
{
    if (!m_window) {
        m_window = GameWindow::Offscreen(m_error);
        if (!m_window)
            return std::nullopt;
        // This borrows the window's SDL renderer and must go first, which the member order
        // ensures.
        m_renderer = std::make_unique<SceneRenderer>(m_window->renderer(), Resources::DataDir() + "/art", m_err);
    }
    m_renderer->Draw(DrawList::Build(scene, m_window->Box()));
    return m_window->ReadPixels();
}

std::optional<std::string> OffscreenCanvas::Shot(const Scene& scene, const std::string& path)
{
    auto image = Draw(scene);
    if (!image)
        return "no renderer: " + m_error;
    return PngFile::Write(path, *image);
}

} // namespace Rillway
