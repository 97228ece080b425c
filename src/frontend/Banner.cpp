/*
 * Shows queued messages one at a time: Tell queues a text unless it is empty or already in m_told,
 * Advance ages the front one and drops it once faded, and Items draws it.
 */
#include "frontend/Banner.h"

#include <algorithm>

namespace Rillway {

void Banner::Tell(const std::string& message)
{
    if (message.empty() || !m_told.insert(message).second)
        return;
    // Only an empty queue restarts the age, so a new message does not prolong the one on show.
    if (m_waiting.empty())
        m_age = 0;
    m_waiting.push_back(message);
}

void Banner::Advance(double seconds)
{
    if (m_waiting.empty())
        return;
    m_age += seconds;
    if (m_age >= kShownSeconds + kFadeSeconds) {
        m_waiting.pop_front();
        // Time left over is dropped, so one long step removes one message at most.
        m_age = 0;
    }
}

std::vector<DrawItem> Banner::Items(const Letterbox& box) const
{
    if (m_waiting.empty())
        return {};
    // Above 1 until kShownSeconds, hence the clamp; halfway through the fade it is 0.5.
    float alpha = static_cast<float>(std::clamp(1 - (m_age - kShownSeconds) / kFadeSeconds, 0.0, 1.0));
    // A strip of the canvas just under the top bar: 660 x 84 units, centred at y = 440.
    auto quad = [&](float halfWidth, float halfHeight) {
        return PixelQuad{box.ToPixels({-halfWidth, 440 + halfHeight}), box.ToPixels({halfWidth, 440 + halfHeight}),
                         box.ToPixels({halfWidth, 440 - halfHeight}), box.ToPixels({-halfWidth, 440 - halfHeight})};
    };
    DrawItem back;
    back.content = "banner";
    back.quad = quad(330, 42);
    back.color = {1, 1, 1, alpha};
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.content = m_waiting.front();
    text.quad = quad(300, 34);
    text.color = {1, 1, 1, alpha};
    text.fontPixels = 26 * box.scale();
    return {back, text};
}

} // namespace Rillway
