// The advert on screen: above everything, taking every tap, naming the network
// and the format, counting a rewarded video down, closable, and leaving the
// game's panels as they were.
#include "ads/AdvertOverlay.h"
#include "platform/Button.h"
#include "platform/InputRouter.h"
#include "platform/Text.h"
#include "platform/ViewLookup.h"
#include "AdsFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

// Looks at the advert as the player meets it: adverts are requested through the placement policy,
// then the overlay's texts are read and taps are sent through the input router. Gift serves the
// rewarded video and EndGame the interstitial, and their count of 0 lets the first request pass.
// Each test first advances 1.1 s, since an advert must have loaded before one can be shown.
class AdvertOverlayTest : public AdsFixture {
protected:
    void SetUp() override { UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50), Rule("EndGame", "Count", 0)})); }
    GameObject* Overlay() { return scene->Find("AdvertPanel"); }
    std::string TextOf(const std::string& child) { return Overlay()->Find(child)->GetComponent<Text>()->text; }
    // Which of the game's panels are shown, in drawing order.
    std::vector<std::string> GamePanels()
    {
        std::vector<std::string> shown;
        for (const auto& child : root->children())
            if (child->activeSelf())
                shown.push_back(child->name());
        return shown;
    }
};

TEST_F(AdvertOverlayTest, ARewardedVideoNamesItsNetworkAndCountsDown)
{
    ViewLookup::ClearMisses();
    StartGame();
    Advance(1.1);
    Policy().ShowRewardedVideo(AdsNameSpace::Gift, [] {}, [] {});
    ASSERT_TRUE(Overlay()->activeSelf());
    EXPECT_EQ(InputRouter::HitTest(*scene, {0, 0}), Overlay()) << "drawn over the whole game";
    EXPECT_EQ(TextOf("networkTxt"), "Google AdMob");
    EXPECT_EQ(TextOf("formatTxt"), "Rewarded video");
    EXPECT_EQ(TextOf("countdownTxt"), "5");
    Advance(2.5);
    // After 2.5 of 5 seconds, 2.5 are left, and the text rounds them up to 3.
    EXPECT_EQ(TextOf("countdownTxt"), "3");
    Advance(3);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_THAT(ViewLookup::Misses(), testing::IsEmpty());
}

TEST_F(AdvertOverlayTest, TheAdvertTakesEveryTapAndLeavesThePanelsAsTheyWere)
{
    StartGame();
    Advance(1.1);
    std::vector<std::string> before = GamePanels();
    auto stack = Game().StackEntries();
    int completions = 0;
    Policy().ShowInterstitial(AdsNameSpace::EndGame, [&] { ++completions; });
    ASSERT_TRUE(Overlay()->activeSelf());
    EXPECT_EQ(TextOf("formatTxt"), "Interstitial");
    // The countdown object stays in the panel for an interstitial; its Text is merely disabled.
    EXPECT_FALSE(Overlay()->Find("countdownTxt")->GetComponent<Text>()->enabled);

    // The tap lands on whatever is drawn topmost at that point, so it is refused and the refusal
    // names the covering panel.
    auto refused = InputRouter::TapObject(*scene, Panel("MainUIPanel"), root);
    EXPECT_FALSE(refused.delivered);
    EXPECT_EQ(refused.refusal, "MainUIPanel is covered by AdvertPanel");

    auto closed = InputRouter::TapObject(*scene, Overlay()->Find("closeButton"), root);
    EXPECT_TRUE(closed.delivered);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(completions, 0) << "the close reaches the game on the next frame";
    // The overlay goes within the tap itself, while the completion callback needs one more frame.
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GamePanels(), before);
    EXPECT_EQ(Game().StackEntries(), stack);
    ASSERT_EQ(Networks().Shown().size(), 1u);
    EXPECT_FALSE(Networks().Shown()[0].finished) << "closed before its end";
}

TEST_F(AdvertOverlayTest, ClosingARewardedVideoEarlySkipsItsReward)
{
    StartGame();
    Advance(1.1);
    std::vector<std::string> calls;
    Policy().ShowRewardedVideo(AdsNameSpace::Gift, [&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    // Four of the video's five seconds, so the close comes before the reward is earned.
    Advance(4);
    InputRouter::TapObject(*scene, Overlay()->Find("closeButton"), root);
    // Runs past the moment at which the full video would have ended, so a reward paid late would
    // show up in the list.
    Advance(3);
    EXPECT_THAT(calls, testing::ElementsAre("close"));
}

} // namespace
} // namespace Rillway::Testing
