// The mediation controller through the simulated networks: the choice of
// network, the two slots, the notifications and the retry back-off.
#include "AdsFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Follows the mediation controller from its first loads through showing, closing, reloading and
// failing, with the simulated networks' fill and load time as the levers. Interstitials and
// rewarded videos occupy separate slots, each with its own loading and loaded flags and its own
// list of failed networks. Game time moves only when a test advances it, so the waits between
// loads can be checked exactly.
class AdvertisementControllerTest : public AdsFixture {
protected:
    void SetUp() override { UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)})); }
};

TEST_F(AdvertisementControllerTest, StartingLoadsOneInterstitialAndOneRewardedVideoFromTheFirstNetwork)
{
    StartGame();
    EXPECT_THAT(NewLog(), testing::IsSupersetOf({"Set ID Ads", "Number ID Ads:1",
                                                 "Ads: Call Load inter Admob id:admob-inter",
                                                 "Ads: Call Load Rewarded Admob id:admob-reward"}));
    EXPECT_TRUE(Controller().isLoadingInter);
    EXPECT_TRUE(Controller().isLoadingReward);
    Advance(1);
    EXPECT_TRUE(Controller().isLoadedInter);
    EXPECT_TRUE(Controller().isLoadedReward);
    EXPECT_EQ(Controller().interNetwork, AdsType::AdsAdmob);
    EXPECT_EQ(Controller().rewardNetwork, AdsType::AdsAdmob);
}

TEST_F(AdvertisementControllerTest, AfterOneFirstNetworkRewardedFailureVideosComeFromTheSecondForTheRun)
{
    // The second network keeps its normal fill, so the rewarded slot has somewhere to go after the
    // failure.
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).fill = 0; });
    Advance(2);
    EXPECT_THAT(Controller().listRewardFailed, ElementsAre(AdsType::AdsAdmob));
    EXPECT_EQ(Controller().rewardNetwork, AdsType::AdsUnity);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Controller().CheckRewardedUnity()) << round;
        Controller().ShowRewarded();
        ASSERT_TRUE(Networks().Showing()) << round;
        EXPECT_EQ(Networks().Showing()->network, AdsType::AdsUnity);
        // Long enough for the video to end and the next one to load, which the assertion at the
        // top of the next round relies on.
        Advance(7);
    }
    EXPECT_EQ(LoadsOf("admob-reward"), 1) << "the failed network is not asked again";
    EXPECT_THAT(Controller().listRewardFailed, ElementsAre(AdsType::AdsAdmob));
    // Interstitials have only the first network, failing or not.
    EXPECT_GT(LoadsOf("admob-inter"), 1);
    EXPECT_THAT(Controller().listInterFailed, testing::Each(AdsType::AdsAdmob));
}

TEST_F(AdvertisementControllerTest, ShowingWithNothingLoadedClosesAtOnceAndStartsOneLoad)
{
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).fill = 0; });
    Advance(1.5);
    NotificationRecorder recorder;
    // Idle now: the first load failed and its retry waits.
    ASSERT_FALSE(Controller().isLoadingInter);
    int loads = LoadsOf("admob-inter");
    Controller().ShowInter();
    // The closed notification is raised inside the call, so a caller waiting for it goes on
    // although no advert was shown.
    EXPECT_THAT(recorder.events, ElementsAre("interClosed"));
    EXPECT_EQ(LoadsOf("admob-inter"), loads + 1);
    EXPECT_TRUE(Controller().isLoadingInter);
}

TEST_F(AdvertisementControllerTest, AnInterstitialAwaitedShowsOnceItHasLoaded)
{
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).loadSeconds = 3; });
    Controller().ShowInterAsync(true);
    EXPECT_TRUE(Controller().isAsyncInter);
    Advance(3.5);
    ASSERT_EQ(Networks().Shown().size(), 1u);
    EXPECT_EQ(Networks().Shown()[0].format, AdsIDType::Inter);
    // Showing clears the wait. Were the flag left set, the interstitial loaded after the close
    // would appear by itself during the next 20 s.
    EXPECT_FALSE(Controller().isAsyncInter);
    Advance(20);
    EXPECT_EQ(Networks().Shown().size(), 1u) << "the next interstitial waits for a request";
}

TEST_F(AdvertisementControllerTest, ACancelledWaitShowsNothing)
{
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).loadSeconds = 3; });
    NotificationRecorder recorder;
    Controller().ShowInterAsync(true);
    Controller().ShowInterAsync(false);
    Advance(3.5);
    EXPECT_TRUE(Networks().Shown().empty());
    // Cancelling withdraws the wait and not the load: the interstitial arrives and is kept for a
    // later request.
    EXPECT_TRUE(Controller().isLoadedInter);
    EXPECT_THAT(recorder.events, testing::Not(testing::Contains("interClosed")));
}

TEST_F(AdvertisementControllerTest, TwoRewardedLoadsInARowStartOneLoad)
{
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).loadSeconds = 5; });
    // This load comes from StartGame and runs for five seconds, so both calls below find the slot
    // busy.
    ASSERT_EQ(LoadsOf("admob-reward"), 1);
    Controller().LoadRewarded();
    Controller().LoadRewarded();
    EXPECT_EQ(LoadsOf("admob-reward"), 1);
}

TEST_F(AdvertisementControllerTest, NoIdentifiersSetNothingAndLoadNothing)
{
    StartGame();
    // Lets the opening loads settle, so that the count taken below can change only through
    // SetIDAds.
    Advance(2);
    NewLog();
    int loads = static_cast<int>(Networks().Loads().size());
    AdvertisementController::IdConfig none;
    Controller().SetIDAds(&none, 2);
    // A null pointer is handled like an empty configuration: the call logs its line and returns
    // without loading, whatever count comes with it.
    Controller().SetIDAds(nullptr, 2);
    EXPECT_THAT(NewLog(), ElementsAre("Set ID Ads", "Set ID Ads"));
    EXPECT_EQ(static_cast<int>(Networks().Loads().size()), loads);
    EXPECT_EQ(Controller().typeMode, AdsType::AdsAdmob);
}

TEST_F(AdvertisementControllerTest, ANetworkThatNeverFillsIsAskedLessAndLessOften)
{
    StartGame([](AdNetworkSimSettings& s) {
        s.For(AdsType::AdsAdmob).fill = 0;
        s.For(AdsType::AdsAdmob).loadSeconds = 0;
    });
    Advance(600);
    std::vector<double> times = LoadTimesOf("admob-inter");
    // Seven waits need eight load times.
    ASSERT_GE(times.size(), 8u);
    // Each failure is reported a frame after its load; the wait before the next
    // load doubles from 2 s and stops growing at 60 s.
    const double waits[] = {2, 4, 8, 16, 32, 60, 60};
    for (std::size_t i = 0; i < std::size(waits); ++i)
        EXPECT_NEAR(times[i + 1] - times[i], waits[i], 0.05) << "after failure " << i + 1;
    // Loads go out at about 0, 2, 6, 14, 30 and 62 s and then once a minute up to 542 s, which
    // makes 14.
    EXPECT_LE(times.size(), 15u) << "ten minutes of a dead network cost a bounded number of loads";
    // The failed list gains an entry for each failure, repeats included.
    EXPECT_EQ(Controller().listInterFailed.size(), times.size());
}

TEST_F(AdvertisementControllerTest, ALoadThatFillsResetsTheBackOff)
{
    StartGame([](AdNetworkSimSettings& s) {
        s.For(AdsType::AdsAdmob).fill = 0;
        s.For(AdsType::AdsAdmob).loadSeconds = 0;
    });
    Advance(20); // failures at 0, 2, 6, 14 s: the next wait would be 16 s
    Networks().settings.For(AdsType::AdsAdmob).fill = 1;
    // The pending retry at about 30 s falls within these 15 s and now fills.
    Advance(15);
    ASSERT_TRUE(Controller().isLoadedInter);
    Networks().settings.For(AdsType::AdsAdmob).fill = 0;
    Controller().ShowInter();
    Advance(5.1); // the advert closes and its reload fails
    std::vector<double> times = LoadTimesOf("admob-inter");
    // With the back-off reset, the retry comes 2 s after the failed reload. Had it gone on
    // growing, the next wait would be 32 s and no new load would appear here.
    Advance(2.1);
    std::vector<double> after = LoadTimesOf("admob-inter");
    ASSERT_EQ(after.size(), times.size() + 1);
    EXPECT_NEAR(after.back() - times.back(), 2, 0.05);
}

} // namespace
} // namespace Rillway::Testing
