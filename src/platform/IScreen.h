// The screen the game is shown on: where time passes between script commands,
// and where pictures and window rectangles come from.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace Rillway {

class FrameLoop;
class GameObject;
class ISoundOutput;

// A rectangle in window pixels, from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class IScreen {
public:
    virtual ~IScreen() = default;
    // Lets `seconds` of game time pass; a window draws real frames and takes real input meanwhile.
    virtual void Wait(FrameLoop& loop, double seconds) = 0;
    // While the driver waits for a command typed by a person: a window draws a frame and
    // answers true; headless, no time passes and it answers false.
    virtual bool Idle(FrameLoop& loop) = 0;
    // After the script: a window plays on until the player closes it.
    virtual void PlayOn(FrameLoop& loop) = 0;
    // The player closed the window: nothing more is played.
    virtual bool Closed() const = 0;
    // Saves a picture of the screen as PNG; answers what went wrong, or nothing.
    virtual std::optional<std::string> Shot(FrameLoop& loop, const std::string& path) = 0;
    // Where an object is drawn, where a window exists.
    virtual std::optional<PixelRect> RectOf(const GameObject& object) const = 0;
    // The median CPU time of the recent frames in milliseconds, where a window exists.
    virtual std::optional<double> FrameMs() const = 0;
    // The device's sound output, or null where sound is only recorded.
    virtual ISoundOutput* SoundOutput() = 0;
    // Where the game's messages go so that a player also sees them (a window's banner),
    // or null where standard error is all there is.
    virtual std::ostream* PlayerMessages() = 0;
};

} // namespace Rillway
