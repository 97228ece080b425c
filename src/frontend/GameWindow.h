// Where frames are drawn: a resizable window that fits the screen, or memory when there is no display.
#pragma once

#include "platform/Letterbox.h"
#include "frontend/PixelImage.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Rillway {

class GameWindow {
public:
    // The window titled "Rillway", portrait, as large as fits the screen; nothing,
    // with the reason in `error`, where no display can be opened.
    static std::unique_ptr<GameWindow> Open(std::string& error);
    // Frames of the canvas's own size drawn into memory, by the software renderer.
    static std::unique_ptr<GameWindow> Offscreen(std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    bool offscreen() const { return m_window == nullptr; }
    // The canvas placed in the drawable pixels as they are now.
    Letterbox Box() const;
    // Window coordinates (those of mouse events and of other programs) per drawable pixel.
    float PointsPerPixel() const;
    // Frames a second the display shows (60 where it does not say).
    int RefreshRate() const;
    // Whether a frame stays as drawn until the next is drawn over it (the software
    // renderer's does), so that only what changed need be drawn again.
    bool KeepsFrames() const;
    void SetIcon(const PixelImage& icon);
    void Present();
    // What has been drawn since the last Present.
    PixelImage ReadPixels() const;

private:
    GameWindow() = default;

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

} // namespace Rillway
