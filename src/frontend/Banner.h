// Messages to the player in a small banner at the top of the window, each shown once, fading out.
#pragma once

#include "platform/DrawList.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace Rillway {

class Banner {
public:
    static constexpr double kShownSeconds = 3.5;
    static constexpr double kFadeSeconds = 0.8;

    // A message the banner has not shown before joins the queue.
    void Tell(const std::string& message);
    void Advance(double seconds);
    // The banner's picture and text over the canvas, while a message is up.
    std::vector<DrawItem> Items(const Letterbox& box) const;

private:
    std::deque<std::string> m_waiting;
    std::set<std::string> m_told;
    double m_age = 0;
};

} // namespace Rillway
