/*
 * Wraps either an SDL window with its renderer or a software renderer over a surface in memory.
 * Both factories fill in the handles step by step and return null with a reason when a step fails,
 * leaving the destructor to free whatever was made. Later calls tell the two kinds apart by
 * m_window, and take sizes in pixels from the renderer, since a high-DPI window has more pixels
 * than points.
 */
#include "frontend/GameWindow.h"

#include "frontend/QuietStandardError.h"
#include "frontend/SdlSubsystem.h"

#include <SDL.h>

#include <algorithm>

namespace Rillway {

std::unique_ptr<GameWindow> GameWindow::Open(std::string& error)
{
    bool started = false;
    {
        // The inner scope puts standard error back as soon as video has started or failed.
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        error = SDL_GetError();
        QuitSdlSubsystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // With no display SDL falls back on a driver that shows nothing; unless that was
    // asked for, there is no window to be had.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the driver is the one asked for and passes; the same driver
    // picked as a fallback is refused.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no screen to show a window on";
        QuitSdlSubsystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GameWindow> w(new GameWindow);
    // Starts at the canvas size, so that there is something to fit to if the display does not tell
    // its bounds.
    SDL_Rect usable{0, 0, static_cast<int>(Letterbox::kCanvasWidth), static_cast<int>(Letterbox::kCanvasHeight)};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Room for the window's frame and title bar, which the usable area still counts.
    Vec2 size = Letterbox::FittingWindow(usable.w * 0.95f, usable.h * 0.92f);
    w->m_window = SDL_CreateWindow("Rillway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                                   static_cast<int>(size.y),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!w->m_window) {
        error = SDL_GetError();
        // The destructor quits video only when there is a window, so this path does it by hand.
        // Once m_window is set the destructor does it, and the renderer's failure below must not
        // quit a second time.
        QuitSdlSubsystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->m_window, 180, 320);
    w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->m_renderer)
        w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->m_renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    return w;
}

std::unique_ptr<GameWindow> GameWindow::Offscreen(std::string& error)
{
    std::unique_ptr<GameWindow> w(new GameWindow);
    w->m_surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Letterbox::kCanvasWidth),
                                                  static_cast<int>(Letterbox::kCanvasHeight), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (w->m_surface)
        w->m_renderer = SDL_CreateSoftwareRenderer(w->m_surface);
    if (!w->m_renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    return w;
}

GameWindow::~GameWindow()
{
    // The renderer goes before the surface or window it draws into.
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    // Offscreen never starts video, so only a window has it to give back.
    if (m_window) {
        SDL_DestroyWindow(m_window);
        QuitSdlSubsystem(SDL_INIT_VIDEO);
    }
}

Letterbox GameWindow::Box() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return Letterbox(w, h);
}

float GameWindow::PointsPerPixel() const
{
    // A window 400 points wide with 800 pixels gives 0.5, the factor that turns a pixel position
    // into window coordinates.
    if (!m_window)
        return 1;
    int points = 0, pixels = 0, h = 0;
    SDL_GetWindowSize(m_window, &points, &h);
    SDL_GetRendererOutputSize(m_renderer, &pixels, &h);
    return pixels > 0 ? static_cast<float>(points) / pixels : 1;
}

int GameWindow::RefreshRate() const
{
    SDL_DisplayMode mode;
    if (m_window && SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool GameWindow::KeepsFrames() const
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void GameWindow::SetIcon(const PixelImage& icon)
{
    if (!m_window || icon.width == 0)
        return;
    // The surface borrows the icon's pixels without copying them. SDL makes its own copy for the
    // window, so the surface can be freed at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()),
                                                              icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_SetWindowIcon(m_window, surface);
        SDL_FreeSurface(surface);
    }
}

void GameWindow::Present() { SDL_RenderPresent(m_renderer); }

PixelImage GameWindow::ReadPixels() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    PixelImage image{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(std::max(0, w * h)))};
    // Call this before Present, after which the contents of the back buffer are undefined.
    SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), w * 4);
    return image;
}

} // namespace Rillway
