// The second network's adapter: start-up of its service and the result of a show.
#include "ads/UnityController.h"
#include "platform/Button.h"
#include "AdsFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Drives the UnityController found in the scene under Ads/Unity, in a game whose configuration
// holds one Gift rule. The tests start the game, let the load time pass, call ShowRewarded and
// compare the notifications a recorder caught with the list of adverts the simulated networks have
// shown.
class UnityControllerTest : public AdsFixture {
protected:
    void SetUp() override { UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 50)})); }
    UnityController& Adapter() { return *root->Find("Ads/Unity")->GetComponent<UnityController>(); }
};

TEST_F(UnityControllerTest, TheServiceStartsWithTheGameIdentifierOfTheConfiguration)
{
    StartGame();
    EXPECT_THAT(NewLog(), testing::Contains("Ads: Unity rewarded Ads intialized True"));
    ASSERT_EQ(LoadsOf("unity-game"), 1);
    EXPECT_FALSE(Adapter().isRewardedVideoReady());
    Advance(1.1);
    EXPECT_TRUE(Adapter().isRewardedVideoReady());
}

TEST_F(UnityControllerTest, WithoutItsEntryTheServiceStaysDown)
{
    Json config = TestConfig({Rule("Gift", "Count", 0, true, 50)});
    // Entry 1 of adsDataInfo is the one this service starts from. With it gone the start logs
    // False, and no waiting makes a video ready.
    config["adsDataInfo"].erase(1);
    UseConfig(config);
    StartGame();
    EXPECT_THAT(NewLog(), testing::Contains("Ads: Unity rewarded Ads intialized False"));
    Advance(5);
    EXPECT_FALSE(Adapter().isRewardedVideoReady());
}

TEST_F(UnityControllerTest, AFinishedVideoRewardsThenClosesASkippedOneOnlyCloses)
{
    struct Case {
        bool finish;
        bool closeEarly;
        std::vector<std::string> events;
    };
    // `finish` is the network's setting and `closeEarly` a press on the panel's close button. The
    // third case sets both: closing early wins, so no reward comes and the show is recorded as
    // unfinished.
    for (const Case& c : {Case{true, false, {"rewarded", "rewardClosed"}}, Case{false, false, {"rewardClosed"}},
                          Case{true, true, {"rewardClosed"}}}) {
        StartGame([&c](AdNetworkSimSettings& s) { s.For(AdsType::AdsUnity).finish = c.finish; });
        Advance(1.1);
        NotificationRecorder recorder;
        Adapter().ShowRewarded();
        ASSERT_TRUE(Networks().Showing());
        if (c.closeEarly)
            scene->Find("AdvertPanel/closeButton")->GetComponent<Button>()->Invoke();
        // Longer than the 5 seconds of an advert, so a video nobody closed has ended by itself.
        Advance(5.5);
        EXPECT_EQ(recorder.events, c.events) << c.finish << c.closeEarly;
        ASSERT_EQ(Networks().Shown().size(), 1u);
        EXPECT_EQ(Networks().Shown()[0].finished, c.finish && !c.closeEarly);
    }
}

TEST_F(UnityControllerTest, ShowingWithNoVideoReadyDoesNothing)
{
    // With a fill of 0 the load brings no video, so even after the load time ShowRewarded has
    // nothing to show.
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsUnity).fill = 0; });
    Advance(1.1);
    NotificationRecorder recorder;
    Adapter().ShowRewarded();
    Advance(1);
    EXPECT_THAT(recorder.events, testing::IsEmpty());
    EXPECT_TRUE(Networks().Shown().empty());
}

} // namespace
} // namespace Rillway::Testing
