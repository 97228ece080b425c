/*
 * Runs the game in real time in one window. A frame passes waiting SDL events to the frame loop,
 * polls the sound, steps the game by the time elapsed, and builds the draw list again, drawing
 * only if the list, the letterbox or the window has changed. Wait, Idle and PlayOn repeat such
 * frames for a time, once, or until the window is closed, pacing them by the display's refresh
 * rate. A quit event or the quit service sets the closed flag that ends those loops.
 */
#include "frontend/WindowScreen.h"

#include "frontend/KeyboardKeys.h"
#include "frontend/PngFile.h"
#include "frontend/SdlSubsystem.h"
#include "frontend/SvgRasterizer.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/Services.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace Rillway {

namespace {
// A longer pause (the window dragged, the machine busy) is not played as one long step.
constexpr double kLongestStep = 0.1;
} // namespace

// Members are built in the order the header declares them, so m_window is already filled when its
// renderer is asked for, and m_messages exists before the renderer and the sound take it.
// Destruction runs the other way, so the renderer's textures go before the window.
WindowScreen::WindowScreen(
    std::unique_ptr<GameWindow> window, const std::map<std::string, float>& clipSeconds, std::ostream& err)
    : m_window(std::move(window)), m_messages(err, m_banner),
      m_renderer(m_window->renderer(), Resources::DataDir() + "/art", m_messages), m_sound(clipSeconds, m_messages)
{
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    std::string error;
    if (auto icon = SvgRasterizer::Rasterize(Resources::DataDir() + "/art/app_icon.svg", 64, 64, error))
        m_window->SetIcon(*icon);
}

WindowScreen::~WindowScreen() { QuitSdlSubsystem(SDL_INIT_EVENTS); }

void WindowScreen::Wait(FrameLoop& loop, double seconds)
{
    auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!m_closed && Clock::now() < end)
        FrameAtDisplayRate(loop);
}

// Returns true even when the window is closed; callers learn of that through Closed.
bool WindowScreen::Idle(FrameLoop& loop)
{
    if (!m_closed)
        FrameAtDisplayRate(loop);
    return true;
}

void WindowScreen::PlayOn(FrameLoop& loop)
{
    while (!m_closed)
        FrameAtDisplayRate(loop);
}

void WindowScreen::FrameAtDisplayRate(FrameLoop& loop)
{
    auto start = Clock::now();
    Frame(loop);
    auto period = std::chrono::duration<double>(1.0 / m_window->RefreshRate());
    // The wait counts from the frame's start, so work is part of the period: at 60 Hz a frame that
    // took 5 ms sleeps about 11.7 ms, and one that overran does not sleep.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(period));
}

void WindowScreen::Frame(FrameLoop& loop)
{
    auto start = Clock::now();
    // There is no earlier frame to measure from the first time, so the game steps by 0.
    double dt = m_started ? std::chrono::duration<double>(start - m_lastFrame).count() : 0;
    m_lastFrame = start;
    m_started = true;

    // Input is queued before the step, so a tap or key is there for this same step.
    TakeInput(loop);
    m_sound.Poll();
    loop.Step(static_cast<float>(std::min(dt, kLongestStep)));
    if (IQuitService* quit = Services::Get().quit; quit && quit->QuitRequested())
        m_closed = true;

    m_banner.Advance(std::min(dt, kLongestStep));
    Letterbox box = m_window->Box();
    std::vector<DrawItem> items = FrameItems(loop, box);
    if (m_mustRedraw || box != m_shownBox || items != m_shown) {
        // Redrawing only the changes relies on the last picture still being there, so it needs the
        // same box, no window event since, and a window that keeps its frames. Changes compares
        // against m_shown, which is therefore replaced only after drawing.
        if (!m_mustRedraw && box == m_shownBox && m_window->KeepsFrames())
            m_renderer.Redraw(items, DrawList::Changes(m_shown, items));
        else
            m_renderer.Draw(items);
        m_window->Present();
        m_shown = std::move(items);
        m_shownBox = box;
        m_mustRedraw = false;
        ++m_framesDrawn;
    }
    m_times.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void WindowScreen::TakeInput(FrameLoop& loop)
{
    Letterbox box = m_window->Box();
    // Mouse events are in window points and the letterbox in pixels: at 0.5 points per pixel, a
    // click at (100, 50) becomes pixel (200, 100).
    float pixelsPerPoint = 1 / m_window->PointsPerPixel();
    auto fromPoints = [&](int x, int y) { return Vec2{x * pixelsPerPoint, y * pixelsPerPoint}; };
    // SDL gives finger positions as fractions of the window, so 0.5 across 1920 pixels is 960.
    auto fromTouch = [&](float x, float y) {
        return Vec2{x * static_cast<float>(box.pixelWidth()), y * static_cast<float>(box.pixelHeight())};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: m_closed = true; break;
        case SDL_WINDOWEVENT: m_mustRedraw = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches come as finger events; SDL's mouse copies of them are left out.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                m_taps.Press(fromPoints(e.button.x, e.button.y), box);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                if (auto tap = m_taps.Release(fromPoints(e.button.x, e.button.y), box))
                    loop.QueueTap(*tap);
            break;
        case SDL_FINGERDOWN: m_taps.Press(fromTouch(e.tfinger.x, e.tfinger.y), box); break;
        case SDL_FINGERUP:
            if (auto tap = m_taps.Release(fromTouch(e.tfinger.x, e.tfinger.y), box))
                loop.QueueTap(*tap);
            break;
        case SDL_KEYDOWN:
            if (auto key = KeyboardKeys::FromSdl(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0))
                loop.QueueKey(*key);
            break;
        default: break;
        }
    }
}

std::vector<DrawItem> WindowScreen::FrameItems(FrameLoop& loop, const Letterbox& box) const
{
    std::vector<DrawItem> items = DrawList::Build(loop.scene(), box);
    std::vector<DrawItem> banner = m_banner.Items(box);
    items.insert(items.end(), banner.begin(), banner.end());
    return items;
}

std::optional<std::string> WindowScreen::Shot(FrameLoop& loop, const std::string& path)
{
    std::vector<DrawItem> items = FrameItems(loop, m_window->Box());
    m_renderer.Draw(items);
    // The pixels are read before presenting, because SDL does not promise the back buffer's
    // contents afterwards. The picture is then recorded as shown, so the next Frame compares with
    // it. The game is not stepped here.
    auto error = PngFile::Write(path, m_window->ReadPixels());
    m_window->Present();
    m_shown = std::move(items);
    m_shownBox = m_window->Box();
    return error;
}

// Goes from pixels back to window points, the reverse of the mouse conversion in TakeInput. Each
// value is rounded by itself.
std::optional<PixelRect> WindowScreen::RectOf(const GameObject& object) const
{
    PixelRect r = DrawList::Bounds(DrawList::QuadOf(object, m_window->Box()));
    float k = m_window->PointsPerPixel();
    auto points = [&](int v) { return static_cast<int>(std::lround(v * k)); };
    return PixelRect{points(r.x), points(r.y), points(r.width), points(r.height)};
}

} // namespace Rillway
