// The game in a window (or drawn into memory): real time, real input, a frame drawn whenever something moved.
#pragma once

#include "frontend/Banner.h"
#include "platform/DrawList.h"
#include "frontend/FrameTimes.h"
#include "frontend/GameWindow.h"
#include "frontend/MixerSoundOutput.h"
#include "frontend/PlayerMessages.h"
#include "frontend/PointerTaps.h"
#include "frontend/SceneRenderer.h"
#include "platform/IScreen.h"

#include <chrono>
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

namespace Rillway {

class WindowScreen : public IScreen {
public:
    // `window` is an open window or an offscreen one; the sounds are `clipSeconds` long.
    WindowScreen(std::unique_ptr<GameWindow> window, const std::map<std::string, float>& clipSeconds, std::ostream& err);
    ~WindowScreen() override;

    void Wait(FrameLoop& loop, double seconds) override;
    bool Idle(FrameLoop& loop) override;
    void PlayOn(FrameLoop& loop) override;
    bool Closed() const override { return m_closed; }
    std::optional<std::string> Shot(FrameLoop& loop, const std::string& path) override;
    std::optional<PixelRect> RectOf(const GameObject& object) const override;
    std::optional<double> FrameMs() const override { return m_times.Median(); }
    ISoundOutput* SoundOutput() override { return &m_sound; }
    std::ostream* PlayerMessages() override { return &m_messages; }

    // One frame: input, a step of the game by the time that has passed, and a
    // drawing when the picture changed.
    void Frame(FrameLoop& loop);
    // How many frames were drawn; a frame in which nothing changed is not.
    int framesDrawn() const { return m_framesDrawn; }

private:
    using Clock = std::chrono::steady_clock;

    void TakeInput(FrameLoop& loop);
    // The scene and, over it, the banner.
    std::vector<DrawItem> FrameItems(FrameLoop& loop, const Letterbox& box) const;
    // Frames follow each other at the display's rate.
    void FrameAtDisplayRate(FrameLoop& loop);

    std::unique_ptr<GameWindow> m_window;
    // Before what may have something to tell the player.
    Banner m_banner;
    Rillway::PlayerMessages m_messages;
    SceneRenderer m_renderer;
    MixerSoundOutput m_sound;
    PointerTaps m_taps;
    FrameTimes m_times;
    std::vector<DrawItem> m_shown;
    Letterbox m_shownBox;
    bool m_mustRedraw = true;
    bool m_closed = false;
    Clock::time_point m_lastFrame;
    bool m_started = false;
    int m_framesDrawn = 0;
};

} // namespace Rillway
