// The first network's adapter: its own load flags, its requests and the
// shared rewarded-video object's events.
#include "ads/AdmobController.h"
#include "platform/ViewLookup.h"
#include "AdsFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Exercises the first network's adapter directly, underneath the mediation controller, and judges
// it by three traces: the log lines it writes, the loads the simulated networks recorded and the
// notifications the controller raised. StartGame already makes the adapter request its first
// interstitial and rewarded video, so each count or log check has to allow for those. NewLog drops
// what was written so far, which is why it often stands just before the call under test.
class AdmobControllerTest : public AdsFixture {
protected:
    void SetUp() override { UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)})); }
    AdmobController& Adapter() { return *root->Find("Ads/Admob")->GetComponent<AdmobController>(); }
};

TEST_F(AdmobControllerTest, TwoLoadsInARowMakeOneInterstitialAndLogTwice)
{
    // With a five-second load, the request sent by StartGame is still running during both calls
    // below. The one load counted at the end is therefore that first request: each call logs its
    // line, and neither sends a second one.
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).loadSeconds = 5; });
    NewLog();
    Adapter().LoadInter();
    Adapter().LoadInter();
    EXPECT_THAT(NewLog(), ElementsAre("Ads: Call Load inter Admob id:admob-inter",
                                      "Ads: Call Load inter Admob id:admob-inter"));
    EXPECT_EQ(LoadsOf("admob-inter"), 1);
}

TEST_F(AdmobControllerTest, EveryRequestCarriesTheTestDeviceAndNothingElse)
{
    StartGame();
    Adapter().ShowBanner();
    Advance(7);
    const auto& loads = Networks().Loads();
    int admob = 0;
    for (const auto& load : loads)
        if (load.network == AdsType::AdsAdmob) {
            ++admob;
            // ElementsAre fails on an empty list as well as on an extra entry, so a request
            // without the test device is caught too.
            EXPECT_THAT(load.testDevices, ElementsAre("TEST-DEVICE")) << load.unitId;
        }
    EXPECT_EQ(admob, 4) << "interstitial, rewarded video, the plug-in's video, banner";
}

TEST_F(AdmobControllerTest, ShowingWhatIsNotLoadedSaysWhyAndReloadsWhenIdle)
{
    StartGame([](AdNetworkSimSettings& s) {
        s.For(AdsType::AdsAdmob).fill = 0;
        s.For(AdsType::AdsUnity).fill = 0;
    });
    // The loads from StartGame are still running here, so both refusals say "(loading)" and no
    // load line follows them.
    NewLog();
    Adapter().ShowInter();
    Adapter().ShowRewarded();
    EXPECT_THAT(NewLog(), ElementsAre("Ads: Call Show Inter Admob id:admob-inter", "Ads: Show Inter Admob false! (loading)",
                                      "Ads: Call Show Rewarded Admob id:admob-reward",
                                      "Ads: Show Rewarded Admob false! (loading)"));
    // Falls between two events: the loads have failed after about a second, and the controller's
    // first retry, two seconds after the failure, is not due yet. The adapter is idle, so the next
    // show takes the "(reload)" branch.
    Advance(1.5);
    EXPECT_THAT(NewLog(), testing::IsSupersetOf({"Ads: Callback Inter Admob load failed! No fill",
                                                 "Ads: Callback Rewarded Admob load failed! No fill"}));
    int loads = LoadsOf("admob-inter");
    Adapter().ShowInter();
    EXPECT_THAT(NewLog(), ElementsAre("Ads: Call Show Inter Admob id:admob-inter", "Ads: Show Inter Admob false! (reload)",
                                      "Ads: Call Load inter Admob id:admob-inter"));
    EXPECT_EQ(LoadsOf("admob-inter"), loads + 1);
}

TEST_F(AdmobControllerTest, RewardedEventsWithNoRequestOutstandingChangeNothing)
{
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).fill = 0; });
    Advance(1.5); // the rewarded load failed: nothing is outstanding
    ASSERT_FALSE(Adapter().isSelectedAds);
    // The rewarded object outlives its failed load, so late events can still reach the adapter's
    // handlers.
    ASSERT_NE(Adapter().rewardedAdView, nullptr);
    NotificationRecorder recorder;
    NewLog();
    // Stray events of the shared object, as a network may send them.
    Adapter().rewardedAdView->OnAdLoaded.Raise();
    Adapter().rewardedAdView->OnAdRewarded.Raise();
    Adapter().rewardedAdView->OnAdClosed.Raise();
    Adapter().rewardedAdView->OnAdFailedToLoad.Raise("late");
    EXPECT_FALSE(Adapter().isLoadedRewarded);
    EXPECT_FALSE(Controller().isLoadedReward);
    EXPECT_THAT(recorder.events, testing::IsEmpty());
    EXPECT_THAT(NewLog(), testing::IsEmpty());
}

TEST_F(AdmobControllerTest, AWatchedVideoRewardsThenClosesThenLoadsTheNext)
{
    StartGame();
    Advance(1.5);
    NotificationRecorder recorder;
    NewLog();
    Controller().ShowRewarded();
    // The video runs five seconds. Half a second later the next load has been asked for but has
    // not filled, so "rewardLoaded" is still absent; the further 1.1 s below bring it. The first
    // video's own "rewardLoaded" came before the recorder existed.
    Advance(5.5);
    EXPECT_THAT(recorder.events, ElementsAre("rewarded", "rewardClosed"));
    EXPECT_THAT(NewLog(), ElementsAre("Ads: Call Show Rewarded Admob id:admob-reward", "Ads: Show Rewarded Admob true!",
                                      "Ads: Rewarded Admob rewarded!", "Ads: Rewarded Admob closed!",
                                      "Ads: Call Load Rewarded Admob id:admob-reward"));
    Advance(1.1);
    EXPECT_TRUE(Controller().isLoadedReward);
    EXPECT_THAT(recorder.events, ElementsAre("rewarded", "rewardClosed", "rewardLoaded"));
}

TEST_F(AdmobControllerTest, TheBannerIsRebuiltOnEveryShowAndOnlyHidden)
{
    UseConfig(TestConfig({Rule("Banner", "Count", 0)}));
    // Misses sit behind static functions, so those left by earlier tests are cleared for the final
    // check to speak of this run alone.
    ViewLookup::ClearMisses();
    StartGame();
    Adapter().ShowBanner();
    Advance(1.1);
    GameObject* strip = scene->Find("AdvertBanner");
    ASSERT_TRUE(strip->activeSelf());
    Adapter().ShowBanner();
    EXPECT_FALSE(strip->activeSelf()) << "the old banner view went with its replacement";
    Advance(1.1);
    EXPECT_TRUE(strip->activeSelf());
    Adapter().HideBanner();
    EXPECT_FALSE(strip->activeSelf());
    // Two shows give two records, both finished: the first ended when its replacement was
    // requested, the second through HideBanner.
    ASSERT_EQ(Networks().Shown().size(), 2u);
    for (const auto& banner : Networks().Shown()) {
        EXPECT_EQ(banner.format, AdsIDType::Banner);
        EXPECT_TRUE(banner.finished);
    }
    EXPECT_THAT(NewLog(), testing::Contains("Ads: Callback Banner Admob load Successed!"));
    EXPECT_THAT(ViewLookup::Misses(), testing::IsEmpty());
}

} // namespace
} // namespace Rillway::Testing
