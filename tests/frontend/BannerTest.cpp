// The banner: each message once, in turn, shown and then faded out.
#include "frontend/Banner.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

// Takes the last item as the message text; with nothing on show the result is "".
std::string Shown(const Banner& banner)
{
    auto items = banner.Items(Letterbox(720, 1280));
    return items.empty() ? "" : items.back().content;
}

// Needs a message on show, since front() of an empty list is undefined.
float Alpha(const Banner& banner) { return banner.Items(Letterbox(720, 1280)).front().color.a; }

TEST(BannerTest, EachMessageOnceInTurnThenFadingOut)
{
    Banner banner;
    EXPECT_TRUE(banner.Items(Letterbox(720, 1280)).empty());
    banner.Tell("no sound device; playing silent");
    banner.Tell("the profile cannot be saved");
    banner.Tell("no sound device; playing silent");
    EXPECT_EQ(Shown(banner), "no sound device; playing silent");
    // The first message is full at 3.4 seconds, half faded at 3.9 and replaced by 4.4, when the
    // second starts at full strength.
    banner.Advance(3.4);
    EXPECT_FLOAT_EQ(Alpha(banner), 1);
    banner.Advance(0.5);
    EXPECT_NEAR(Alpha(banner), 0.5f, 1e-3) << "half faded";
    banner.Advance(0.5);
    EXPECT_EQ(Shown(banner), "the profile cannot be saved");
    EXPECT_FLOAT_EQ(Alpha(banner), 1);
    banner.Advance(4.3);
    EXPECT_EQ(Shown(banner), "") << "the repeat was not shown again";
    // A message already shown is dropped even after it has faded out.
    banner.Tell("the profile cannot be saved");
    EXPECT_EQ(Shown(banner), "");
}

} // namespace
} // namespace Rillway::Testing
