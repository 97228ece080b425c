/*
 * Passes waiting straight to the frame loop as simulated time, and hands the loop's scene to the
 * picture maker when one was given.
 */
#include "platform/HeadlessScreen.h"

#include "platform/FrameLoop.h"

namespace Rillway {

void HeadlessScreen::Wait(FrameLoop& loop, double seconds) { loop.Advance(seconds); }

std::optional<std::string> HeadlessScreen::Shot(FrameLoop& loop, const std::string& path)
{
    if (!m_pictures)
        return "this build has no front end to draw pictures with";
    return m_pictures(loop.scene(), path);
}

} // namespace Rillway
