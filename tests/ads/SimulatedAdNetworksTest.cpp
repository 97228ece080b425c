// The simulated networks: answers on later frames only, seeded fills, and the
// settings file.
#include "ads/ConfigReader.h"
#include "ads/SimulatedAdmobClient.h"
#include "AdsFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Drives the simulated advert networks through their own interface and checks how their settings
// are read. The fixture tests start the game with an empty list handed to TestConfig, tune a
// network through the StartGame callback or directly on Networks().settings, then move time
// forward by frames and look at what the subscribed lambdas heard. The settings tests need no
// game: they give literal JSON to FromJson and inspect the result or the error.
class SimulatedAdNetworksTest : public AdsFixture {
protected:
    void SetUp() override { UseConfig(TestConfig({})); }
};

TEST_F(SimulatedAdNetworksTest, AnAnswerNeverArrivesInsideTheCallThatAskedForIt)
{
    // Zero load time is the hardest case for the rule: LoadAd must still return with the list
    // empty, and the answer comes with the next frame.
    StartGame([](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).loadSeconds = 0; });
    auto client = Networks().ConnectAdmob();
    auto interstitial = client->CreateInterstitial("unit");
    std::vector<std::string> events;
    interstitial->OnAdLoaded.Subscribe([&] { events.push_back("loaded"); });
    interstitial->OnAdClosed.Subscribe([&] { events.push_back("closed"); });
    interstitial->LoadAd(client->BuildRequest(""));
    EXPECT_TRUE(events.empty());
    loop->Step(FrameLoop::kFrame);
    EXPECT_THAT(events, testing::ElementsAre("loaded"));
    interstitial->Show();
    // An advert lasts 5 seconds by default, so after exactly 5 it is still open; the further 0.05
    // seconds carry it past its end.
    Advance(5);
    EXPECT_THAT(events, testing::ElementsAre("loaded")) << "an advert takes its length";
    Advance(0.05);
    EXPECT_THAT(events, testing::ElementsAre("loaded", "closed"));
}

TEST_F(SimulatedAdNetworksTest, ADestroyedObjectHearsNothingMore)
{
    StartGame();
    auto client = Networks().ConnectAdmob();
    auto interstitial = client->CreateInterstitial("unit");
    bool heard = false;
    interstitial->OnAdLoaded.Subscribe([&] { heard = true; });
    interstitial->LoadAd(client->BuildRequest(""));
    // The load is still pending here. The 2 seconds that follow outlast the default load time of 1
    // second, so a living object would have been answered.
    interstitial.reset();
    Advance(2);
    EXPECT_FALSE(heard);
}

// The fills of one run of twenty loads with a chance of one half.
std::vector<bool> Fills(SimulatedAdNetworks& networks, HeadlessServices& services, std::uint64_t seed)
{
    // Seeding inside the helper makes each run depend on the seed and the fill setting alone, not
    // on numbers drawn earlier.
    services.random.Seed(seed);
    std::vector<bool> fills;
    for (int i = 0; i < 20; ++i)
        fills.push_back(networks.Fills(AdsType::AdsAdmob));
    return fills;
}

TEST_F(SimulatedAdNetworksTest, FillsDrawFromTheSeededRandomSourceOnlyWhenInDoubt)
{
    StartGame();
    Networks().settings.For(AdsType::AdsAdmob).fill = 0.5;
    std::vector<bool> first = Fills(Networks(), services, 7);
    EXPECT_EQ(Fills(Networks(), services, 7), first) << "the same seed repeats a run";
    // Both answers must occur in the twenty loads; otherwise a constant answer would pass the
    // comparison of the two runs.
    EXPECT_THAT(first, testing::Contains(true));
    EXPECT_THAT(first, testing::Contains(false));

    // A certain answer leaves the game's random numbers as they were.
    for (double fill : {0.0, 1.0}) {
        Networks().settings.For(AdsType::AdsAdmob).fill = fill;
        // If Fills drew a number, `next` would be the second draw after seed 3 and would not match
        // the first draw taken below.
        services.random.Seed(3);
        Networks().Fills(AdsType::AdsAdmob);
        int next = services.random.Range(0, 1'000'000);
        services.random.Seed(3);
        EXPECT_EQ(services.random.Range(0, 1'000'000), next) << fill;
    }
}

TEST(AdNetworkSimSettingsTest, LeftOutNetworksAndFieldsKeepTheirDefaults)
{
    AdNetworkSimSettings s = AdNetworkSimSettings::FromJson(
        Json::parse(R"({"AdsAdmob": {"fill": 0, "failMessage": "Gone"}, "AdsUnity": {"finish": false}})"), "sim.json");
    EXPECT_EQ(s.For(AdsType::AdsAdmob).fill, 0);
    EXPECT_EQ(s.For(AdsType::AdsAdmob).failMessage, "Gone");
    EXPECT_EQ(s.For(AdsType::AdsAdmob).loadSeconds, 1);
    EXPECT_EQ(s.For(AdsType::AdsAdmob).adSeconds, 5);
    EXPECT_FALSE(s.For(AdsType::AdsUnity).finish);
    EXPECT_EQ(s.For(AdsType::AdsUnity).fill, 1);
}

TEST(AdNetworkSimSettingsTest, AFaultNamesTheFileAndTheField)
{
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case& c : {Case{R"({"AdsAdmob": {"fill": 1.5}})", "AdsAdmob.fill"},
                          Case{R"({"AdsAdmob": {"fill": -0.1}})", "AdsAdmob.fill"},
                          Case{R"({"AdsUnity": {"loadSeconds": -1}})", "AdsUnity.loadSeconds"},
                          Case{R"({"AdsUnity": {"adSeconds": "long"}})", "AdsUnity.adSeconds"},
                          Case{R"({"AdsUnity": {"finish": 1}})", "AdsUnity.finish"},
                          Case{R"({"AdsUnity": {"fil": 1}})", "AdsUnity.fil"},
                          Case{R"({"AdsOther": {}})", "AdsOther"}}) {
        try {
            AdNetworkSimSettings::FromJson(Json::parse(c.text), "sim.json");
            // Reached only when FromJson returns. The other check sits in the catch block, so
            // without this line an accepted text would pass unnoticed.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ConfigError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith(std::string("sim.json: ") + c.field + ":")) << e.what();
        }
    }
}

} // namespace
} // namespace Rillway::Testing
