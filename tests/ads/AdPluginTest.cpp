// The ad plug-in: its rewarded video reports the Gift placement's coins once
// (the screen that asked pays them), its interstitials follow their switch, and
// its slots are its own.
#include "AdsFixture.h"
#include "platform/Button.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Runs the plug-in against simulated ad networks, with Advance moving the time that loading and
// showing take. Tests that need particular rules call UseConfig before StartGame, then check what
// was loaded, shown and reported to the callback.
class AdPluginTest : public AdsFixture {};

TEST_F(AdPluginTest, AWatchedVideoReportsTheGiftRewardOnceAndPaysNothingItself)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 3, true, 42.9)}));
    StartGame();
    // Time for the first video to load, which the assertion below requires before showing it.
    Advance(1.1);
    ASSERT_TRUE(Plugin().isLoadedRewarded);
    std::vector<int> paid;
    Plugin().ShowRewardedVideo([&](int reward) { paid.push_back(reward); });
    ASSERT_TRUE(Networks().Showing());
    Advance(5.5);
    EXPECT_THAT(paid, ElementsAre(42)) << "whole coins, the fraction dropped";
    EXPECT_EQ(Game().PlayerCoins(), 100) << "the caller pays, not the plug-in";
    // One load at the start and one after the close.
    EXPECT_EQ(LoadsOf("plugin-reward"), 2) << "the next video loads after the close";
    EXPECT_FALSE(Controller().isLoadingReward) << "the controller's slot is untouched";
    EXPECT_TRUE(Controller().isLoadedReward);
}

TEST_F(AdPluginTest, AVideoClosedEarlyOrNotReadyPaysNothing)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)}));
    // A two-second load makes the first request come too early; the 2.1 seconds below then carry
    // it past the end of loading.
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).loadSeconds = 2; });
    std::vector<int> paid;
    Plugin().ShowRewardedVideo([&](int reward) { paid.push_back(reward); });
    EXPECT_FALSE(Networks().Showing()) << "not loaded yet";
    Advance(2.1);
    Plugin().ShowRewardedVideo([&](int reward) { paid.push_back(reward); });
    ASSERT_TRUE(Networks().Showing());
    // Closed at once, before the video has run its length; the time advanced afterwards would
    // reveal a reward that came late.
    scene->Find("AdvertPanel/closeButton")->GetComponent<Button>()->Invoke();
    Advance(6);
    // Both callbacks write to the same vector, so this covers the early request as well as the
    // closed video.
    EXPECT_THAT(paid, testing::IsEmpty());
    ASSERT_EQ(Networks().Shown().size(), 1u);
    EXPECT_FALSE(Networks().Shown()[0].finished);
}

TEST_F(AdPluginTest, WithoutAnActiveGiftRuleThereIsNoVideo)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, false, 50)}));
    StartGame();
    Advance(1.1);
    // The callback itself fails the test, so a reward is caught whenever it arrives.
    Plugin().ShowRewardedVideo([](int) { ADD_FAILURE() << "paid"; });
    Advance(6);
    EXPECT_TRUE(Networks().Shown().empty());
}

TEST_F(AdPluginTest, InterstitialsLoadOnRequestOnlyWhenSwitchedOn)
{
    // The same steps run with the switch on and off, so the two cases differ in nothing else.
    for (bool on : {true, false}) {
        UseConfig(TestConfig({}, on));
        StartGame();
        Plugin().ShowInterstitial();
        EXPECT_FALSE(Networks().Showing()) << "nothing was requested";
        Plugin().RequestInterstitial();
        // Asked twice on purpose: a request made while one is loading must not start another,
        // hence the count of 1 below.
        Plugin().RequestInterstitial();
        EXPECT_EQ(LoadsOf("plugin-inter"), on ? 1 : 0);
        Advance(1.1);
        Plugin().ShowInterstitial();
        EXPECT_EQ(Networks().Showing().has_value(), on);
        // Lets the interstitial finish before the next round starts a new game.
        Advance(6);
    }
}

TEST_F(AdPluginTest, TheShippedPluginShowsNoInterstitials)
{
    // No UseConfig here, so the game starts with the configuration it has by default.
    StartGame();
    Plugin().RequestInterstitial();
    Advance(2);
    Plugin().ShowInterstitial();
    EXPECT_FALSE(Networks().Showing());
    // Neither flag set means the request did not even begin a load, which is more than nothing
    // being shown.
    EXPECT_FALSE(Plugin().isLoadingInter || Plugin().isLoadedInter);
}

} // namespace
} // namespace Rillway::Testing
