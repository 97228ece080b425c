// Standard error with the player's lines also in the banner.
#include "frontend/PlayerMessages.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Rillway::Testing {
namespace {

TEST(PlayerMessagesTest, TheGamesLinesReachTheBannerWithoutTheirDetailAndAllReachStandardError)
{
    // The "rillway: " prefix marks a line for the player. It is cut off along with the bracketed
    // detail, while a line without the prefix gives an empty string.
    EXPECT_EQ(PlayerMessages::ForThePlayer("rillway: no sound device (ALSA: no card); playing silent"),
              "no sound device; playing silent");
    EXPECT_EQ(PlayerMessages::ForThePlayer("(standard input):2: unknown command"), "");

    std::ostringstream err;
    Banner banner;
    PlayerMessages messages(err, banner);
    messages << "rillway: the profile /home/a/p.db cannot be saved (disk full)\n"
             << "a line for developers\n"
             << "rillway: half a line";
    // Standard error gets the text unchanged, even the last piece, which has no newline yet.
    EXPECT_EQ(err.str(), "rillway: the profile /home/a/p.db cannot be saved (disk full)\na line for developers\n"
                         "rillway: half a line");
    auto items = banner.Items(Letterbox(720, 1280));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].content, "the profile /home/a/p.db cannot be saved");
    // This outlasts the first message, so another one waiting behind it would show up in the check
    // below.
    banner.Advance(Banner::kShownSeconds + Banner::kFadeSeconds);
    EXPECT_TRUE(banner.Items(Letterbox(720, 1280)).empty()) << "nothing else was a whole line for the player";
}

} // namespace
} // namespace Rillway::Testing
