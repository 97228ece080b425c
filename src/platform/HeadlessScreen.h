// No screen at all: simulated time, and pictures only where a picture maker is given.
#pragma once

#include "platform/IScreen.h"

#include <functional>

namespace Rillway {

class Scene;

class HeadlessScreen : public IScreen {
public:
    // Draws the scene into a PNG file; answers what went wrong, or nothing.
    using PictureMaker = std::function<std::optional<std::string>(const Scene&, const std::string&)>;

    explicit HeadlessScreen(PictureMaker pictures = {}) : m_pictures(std::move(pictures)) {}

    void Wait(FrameLoop& loop, double seconds) override;
    bool Idle(FrameLoop&) override { return false; }
    void PlayOn(FrameLoop&) override {}
    bool Closed() const override { return false; }
    std::optional<std::string> Shot(FrameLoop& loop, const std::string& path) override;
    std::optional<PixelRect> RectOf(const GameObject&) const override { return std::nullopt; }
    std::optional<double> FrameMs() const override { return std::nullopt; }
    ISoundOutput* SoundOutput() override { return nullptr; }
    std::ostream* PlayerMessages() override { return nullptr; }

private:
    PictureMaker m_pictures;
};

} // namespace Rillway
