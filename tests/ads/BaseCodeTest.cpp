// The placement policy: the count and time rules shared across placements, the
// callbacks, the reward paid at most once, and the connectivity probe.
#include "AdsFixture.h"
#include "support/LoopbackHttpServer.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Tests the policy that decides, for each placement, whether a request becomes an advert, and what
// the caller hears back. A request passes through the placement's rule, then the connectivity
// state, then whether something is loaded; an interstitial's callback runs whichever way that
// goes. The fixture sets no configuration of its own, so each test calls UseConfig before
// StartGame. RequestInter adds to one running total in `completions`, so the expected numbers
// cover the whole test.
class BaseCodeTest : public AdsFixture {
protected:
    // Asks for an interstitial and tells whether an advert went up; the
    // callback's runs are counted in `completions`.
    bool RequestInter(AdsNameSpace placement)
    {
        // An advert that goes up is recorded during the call itself, so comparing the number
        // before and after is enough, and no frame has to run.
        std::size_t before = Networks().Shown().size();
        Policy().ShowInterstitial(placement, [this] { ++completions; });
        return Networks().Shown().size() > before;
    }
    // Plays frames until the probe has answered, sleeping a little between
    // them so that the sockets can do their work (bounded in real time).
    void PlayUntilLogged(const std::string& line)
    {
        // The loop also ends at this deadline without the line, so callers check the log again
        // afterwards.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!testing::Value(services.log.Lines(), testing::Contains(line)) &&
               std::chrono::steady_clock::now() < until) {
            loop->Step(FrameLoop::kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int completions = 0;
};

TEST_F(BaseCodeTest, ACountOfTwoShowsEveryThirdRequestCountedOverAllCountRules)
{
    UseConfig(TestConfig({Rule("EndGame", "Count", 2), Rule("StartGame", "Count", 2)}));
    StartGame();
    std::vector<bool> shown;
    for (AdsNameSpace placement : {AdsNameSpace::EndGame, AdsNameSpace::StartGame, AdsNameSpace::EndGame,
                                   AdsNameSpace::StartGame, AdsNameSpace::StartGame, AdsNameSpace::EndGame}) {
        // With an advert ready each time, a refusal can come only from the rule.
        Advance(1.1); // a fresh interstitial has loaded
        shown.push_back(RequestInter(placement));
        Advance(5.1); // and any advert has closed
    }
    // Requests 1 and 2 are held back, the third passes and the counting starts over. With a count
    // per placement, EndGame would have been asked at 1, 3 and 6 and StartGame at 2, 4 and 5, so
    // the adverts would fall on the fifth and sixth requests.
    EXPECT_THAT(shown, ElementsAre(false, false, true, false, false, true));
    // The callback runs for the refused requests as well as for the shown ones.
    EXPECT_EQ(completions, 6);
}

TEST_F(BaseCodeTest, ACountOfZeroOrBelowLetsEveryRequestThrough)
{
    for (double count : {0.0, -5.0}) {
        UseConfig(TestConfig({Rule("EndGame", "Count", count)}));
        // Starts a new game in each round, so the second count is judged without the first round's
        // state.
        StartGame();
        for (int i = 0; i < 3; ++i) {
            Advance(1.1);
            EXPECT_TRUE(RequestInter(AdsNameSpace::EndGame)) << count << " request " << i;
            Advance(5.1);
        }
    }
}

TEST_F(BaseCodeTest, ATimeOfSixtyShowsOnlyWhenMoreThanSixtySecondsHavePassed)
{
    UseConfig(TestConfig({Rule("HomeBack", "Time", 60)}));
    StartGame();
    Advance(1.1);
    EXPECT_TRUE(RequestInter(AdsNameSpace::HomeBack)) << "the first request always passes";
    Advance(30);
    EXPECT_FALSE(RequestInter(AdsNameSpace::HomeBack)) << "30 s";
    Advance(29);
    // The time is measured from the last advert shown. The refusal at 30 s did not restart it; if
    // it had, only 29 s would have passed here and 31 s at the request below.
    EXPECT_FALSE(RequestInter(AdsNameSpace::HomeBack)) << "59 s";
    Advance(2);
    EXPECT_TRUE(RequestInter(AdsNameSpace::HomeBack)) << "61 s";
    // Lets the second advert close. The two refused requests called back at once, the two shown
    // ones after their close, which makes four.
    Advance(6);
    EXPECT_EQ(completions, 4);
}

TEST_F(BaseCodeTest, ARequestThatPassesWithNothingLoadedGoesOnAtOnceAndStartsALoad)
{
    UseConfig(TestConfig({Rule("EndGame", "Count", 0)}));
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).fill = 0; });
    Advance(1.5);
    int loads = LoadsOf("admob-inter");
    EXPECT_FALSE(RequestInter(AdsNameSpace::EndGame));
    // No frame has run since the request, so the callback came from within the call.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LoadsOf("admob-inter"), loads + 1);
}

TEST_F(BaseCodeTest, APlacementWithoutAnActiveRuleShowsNothing)
{
    // EndGame and Gift have rules that are switched off, HomeBack and DoubleGift have none; both
    // kinds must behave alike.
    UseConfig(TestConfig({Rule("EndGame", "Count", 0, false), Rule("Gift", "Count", 0, false, 50)}));
    StartGame();
    Advance(1.1);
    for (AdsNameSpace placement : {AdsNameSpace::EndGame, AdsNameSpace::HomeBack})
        EXPECT_FALSE(RequestInter(placement));
    EXPECT_EQ(completions, 2) << "interstitial callbacks still run at once";
    int rewarded = 0, closed = 0;
    for (AdsNameSpace placement : {AdsNameSpace::Gift, AdsNameSpace::DoubleGift})
        Policy().ShowRewardedVideo(placement, [&] { ++rewarded; }, [&] { ++closed; });
    // Longer than a video runs, so a callback that was merely late would be counted.
    Advance(6);
    EXPECT_EQ(rewarded + closed, 0) << "rewarded requests run nothing";
    EXPECT_TRUE(Networks().Shown().empty());
}

TEST_F(BaseCodeTest, AWatchedVideoPaysBeforeItClosesAndPaysOnce)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)}));
    StartGame();
    Advance(1.1);
    std::vector<std::string> calls;
    NewLog();
    Policy().ShowRewardedVideo(AdsNameSpace::Gift, [&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    EXPECT_THAT(NewLog(), testing::Contains("Ads: Show rewarded"));
    Advance(5.5);
    EXPECT_THAT(calls, ElementsAre("reward", "close"));
    // A network that reports the reward again, after the close, pays nothing more.
    AdvertisementController::OnRewarded_Rewarded.Raise();
    // Raised straight on the controller's notification, without any advert, the second reward
    // finds nothing left to pay.
    EXPECT_THAT(calls, ElementsAre("reward", "close"));
}

TEST_F(BaseCodeTest, ARewardReportedOnlyAfterTheCloseStillPaysOnce)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)}));
    // Keeps the first network's load running throughout, so the video comes from the second one.
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).loadSeconds = 100; });
    Advance(1.1); // only the second network has a video
    std::vector<std::string> calls;
    Policy().ShowRewardedVideo(AdsNameSpace::Gift, [&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    ASSERT_TRUE(Networks().Showing());
    // A network that reports out of order and twice.
    AdvertisementController::OnRewarded_Closed.Raise();
    AdvertisementController::OnRewarded_Rewarded.Raise();
    AdvertisementController::OnRewarded_Rewarded.Raise();
    // A close does not cancel a reward that is still owed: the first report after it pays, and the
    // repeat does nothing.
    EXPECT_THAT(calls, ElementsAre("close", "reward"));
}

TEST_F(BaseCodeTest, ARewardedRequestWithNothingReadyOnlyCloses)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)}));
    StartGame([](AdNetworkSimSettings& s) {
        s.For(AdsType::AdsAdmob).loadSeconds = 100;
        s.For(AdsType::AdsUnity).loadSeconds = 100;
    });
    std::vector<std::string> calls;
    Policy().ShowRewardedVideo(AdsNameSpace::Gift, [&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    // The close callback runs within the call, so a caller that waits for it is not left hanging.
    EXPECT_THAT(calls, ElementsAre("close"));
}

TEST_F(BaseCodeTest, CheckRewardedAnswersAtOnceOrCallsBackWhenAVideoHasLoaded)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)}));
    StartGame([](AdNetworkSimSettings& s) {
        s.For(AdsType::AdsAdmob).loadSeconds = 3;
        s.For(AdsType::AdsUnity).loadSeconds = 100;
    });
    int loaded = 0;
    // Nothing is loaded yet, so the answer is false and the callback is kept until the load fills
    // at 3 s. It then runs once.
    EXPECT_FALSE(Policy().CheckRewarded([&] { ++loaded; }));
    Advance(3.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Policy().CheckRewarded([&] { ++loaded; }));
}

TEST_F(BaseCodeTest, WithNoProbeAddressNothingIsAskedAndTheGameIsOnline)
{
    UseConfig(TestConfig({Rule("EndGame", "Count", 0)}));
    StartGame();
    Advance(2);
    EXPECT_TRUE(Policy().isHaveInternet);
    EXPECT_THAT(services.log.Lines(), testing::Not(testing::Contains(testing::StartsWith("Connection"))));
}

TEST_F(BaseCodeTest, TheProbeThatReachesItsServerLeavesTheGameOnline)
{
    LoopbackHttpServer server;
    Json config = TestConfig({Rule("EndGame", "Count", 0)});
    // The server object lives to the end of the test, so the address stays answered while frames
    // are played.
    config["probeUrl"] = server.Url();
    UseConfig(config);
    StartGame();
    PlayUntilLogged("Connection True");
    EXPECT_THAT(services.log.Lines(), testing::Contains("Connection True"));
    EXPECT_TRUE(Policy().isHaveInternet);
    // One probe is sent for the run, not one per frame.
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(BaseCodeTest, OfflineNothingLoadsAndEveryRequestGoesOnAtOnce)
{
    ClosedLoopbackPort closed;
    Json config = TestConfig({Rule("EndGame", "Count", 0), Rule("Gift", "Count", 0, true, 50)});
    config["probeUrl"] = closed.Url();
    UseConfig(config);
    // A network that never fills keeps asking for retries.
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).fill = 0; });
    // Until the probe has answered, the game counts as online and loads go out, so the test has to
    // wait for the answer before it can take its baseline.
    PlayUntilLogged("Connection False");
    ASSERT_THAT(services.log.Lines(), testing::Contains("Connection False"));
    EXPECT_FALSE(Policy().isHaveInternet);
    Advance(2); // the loads asked before the answer have come back
    // Baseline for the check below. The failures that came back have their retries still to come,
    // and those must stay unsent as well.
    std::size_t loads = Networks().Loads().size();
    NewLog();

    EXPECT_FALSE(RequestInter(AdsNameSpace::EndGame));
    EXPECT_EQ(completions, 1);
    std::vector<std::string> calls;
    Policy().ShowRewardedVideo(AdsNameSpace::Gift, [&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    EXPECT_THAT(calls, ElementsAre("close"));
    EXPECT_FALSE(Policy().CheckRewarded([] {}));
    // The plug-in and both controller slots are asked directly, since a load could leave by any of
    // these ways without passing the placement rules.
    Plugin().RequestInterstitial();
    Controller().LoadInter();
    Controller().LoadRewarded();
    // Twice the longest retry wait of 60 s, so a pending retry would have come due.
    Advance(120);
    EXPECT_EQ(Networks().Loads().size(), loads) << "no load goes out once the game is offline";
    EXPECT_TRUE(Networks().Shown().empty());
    EXPECT_THAT(NewLog(), testing::Not(testing::Contains(testing::HasSubstr("Call Load"))));
}

TEST_F(BaseCodeTest, TheBannerShowsOnlyWhenItsPlacementIsActive)
{
    for (bool active : {true, false}) {
        // A count of 5 would hold back an interstitial's first request, but the banner appears at
        // once: it follows isActive and ignores the count.
        UseConfig(TestConfig({Rule("Banner", "Count", 5, active)}));
        StartGame();
        Policy().ShowBanner();
        Advance(1.1);
        EXPECT_EQ(scene->Find("AdvertBanner")->activeSelf(), active) << active;
        // In the inactive round nothing was shown, and hiding must then change nothing.
        Policy().HideBanner();
        EXPECT_FALSE(scene->Find("AdvertBanner")->activeSelf());
    }
}

} // namespace
} // namespace Rillway::Testing
