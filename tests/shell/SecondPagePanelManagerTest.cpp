// The frame over the grid and the game: its back button leaves a level and
// offers the HomeBack interstitial, its coin text follows the balance, its
// add-coin button pays for a watched rewarded video.
#include "ads/AdsFixture.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/InputRouter.h"
#include "platform/Text.h"
#include "shell/SecondPagePanelManager.h"
#include "shell/TimerManager.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

// Taps buttons by path on a game with simulated advert networks. Tests that need adverts set their
// configuration before StartGame; the rest only load the game.
class SecondPagePanelManagerTest : public AdsFixture {
protected:
    bool Tap(const std::string& path) { return InputRouter::TapObject(*scene, Panel(path), root).delivered; }
};

TEST_F(SecondPagePanelManagerTest, BackDuringALevelClosesTheBoardAndStopsItsTimer)
{
    // Past the tutorial: level 1 won, level 2 next.
    services.memoryPrefs.SetInt("HowManyFixedLevel", 2);
    services.memoryPrefs.SetInt("FixedLevel1", 3);
    services.memoryPrefs.SetInt("ReadyLevel2", 0);
    // The stored progress has to be written before this call, because the game is loaded from it.
    LoadGame();
    ASSERT_TRUE(Tap("MainUIPanel/FixLevelButton"));
    loop->Advance(0.5);
    ASSERT_TRUE(Tap("FixedLevelPanel/levelsGridPanel/2"));
    loop->Advance(0.5);
    // A timer must be running here, or finding none after the back button would prove nothing.
    ASSERT_TRUE(TimerManager::Instance()->HasCurrentTimer());
    // From the bottom: the menu, the grid with the second page, and the board's entry.
    ASSERT_EQ(Game().StackEntries().size(), 3u);

    ASSERT_TRUE(Tap("SecondPagePanel/Contain/back_Button"));
    EXPECT_FALSE(TimerManager::Instance()->HasCurrentTimer()) << "time away from the level is not play";
    auto entries = Game().StackEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (std::vector<GameObject*>{Panel("FixedLevelPanel"), Panel("SecondPagePanel")}));
    EXPECT_FALSE(Panel("BattleUIPanel")->activeSelf());
    EXPECT_FALSE(Panel("RillwayGamePanel")->activeSelf());
    EXPECT_TRUE(Panel("FixedLevelPanel")->activeSelf());

    loop->Advance(0.5);
    ASSERT_TRUE(Tap("SecondPagePanel/Contain/back_Button"));
    EXPECT_EQ(Game().StackEntries().size(), 1u) << "and from the grid back to the menu";
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());
}

TEST_F(SecondPagePanelManagerTest, CoinTextFollowsTheBalance)
{
    LoadGame();
    Game().ChangePlayerCoins(-30);
    // A new game starts with 100 coins, so taking 30 leaves 70.
    EXPECT_EQ(Panel("SecondPagePanel/Contain/CoinTxt")->GetComponent<Text>()->text, "70");
}

TEST_F(SecondPagePanelManagerTest, AddCoinPlaysTheCoinSound)
{
    LoadGame();
    ASSERT_TRUE(Tap("MainUIPanel/FixLevelButton"));
    loop->Advance(0.5);
    // Kept and dropped events are added together because the log may let old ones go: its size
    // alone could stay the same after a new sound, while the sum still grows.
    std::size_t before = services.sound.Events().size() + services.sound.DroppedEvents();
    ASSERT_TRUE(Tap("SecondPagePanel/Contain/addCoin_Button"));
    ASSERT_GT(services.sound.Events().size() + services.sound.DroppedEvents(), before);
    EXPECT_EQ(services.sound.Events().back().clip, "coin");
    EXPECT_EQ(Game().PlayerCoins(), 100) << "no advert has paid anything";
}

TEST_F(SecondPagePanelManagerTest, BackOffersTheHomeBackInterstitialOnceTheEntryBelowIsBack)
{
    UseConfig(TestConfig({Rule("HomeBack", "Time", 60)}));
    StartGame();
    ASSERT_TRUE(Tap("MainUIPanel/FixLevelButton"));
    // Gives the interstitial time to load, so that the back button has one to show.
    Advance(1.1);
    ASSERT_TRUE(Tap("SecondPagePanel/Contain/back_Button"));
    EXPECT_EQ(Game().StackEntries().size(), 1u);
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf()) << "the menu is back under the advert";
    auto showing = Networks().Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->format, AdsIDType::Inter);
    Advance(6);
    EXPECT_FALSE(Networks().Showing());
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());

    // Within the minute the rule lets no second one through.
    ASSERT_TRUE(Tap("MainUIPanel/FixLevelButton"));
    // Only about seven seconds have gone by since the advert opened, well within the rule's 60, so
    // this time the back button just leads to the menu.
    Advance(1);
    ASSERT_TRUE(Tap("SecondPagePanel/Contain/back_Button"));
    EXPECT_FALSE(Networks().Showing());
    // Counts what was shown over the whole test, so the second visit added nothing.
    EXPECT_EQ(Networks().Shown().size(), 1u);
}

TEST_F(SecondPagePanelManagerTest, AddCoinPaysTheGiftRewardOnlyForAVideoWatchedToTheEnd)
{
    // The same steps run with a video watched to the end and with one broken off; the payment is
    // the only thing that may differ.
    for (bool finish : {true, false}) {
        UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 30)}));
        // Each pass starts its own game, since the outcome of the video is fixed when the networks
        // are set up.
        StartGame([&](AdNetworkSimSettings& s) { s.For(AdsType::AdsAdmob).finish = finish; });
        ASSERT_TRUE(Tap("MainUIPanel/FixLevelButton"));
        Advance(1.1);
        // Taken anew in each pass, so that coins from the pass before cannot affect the sum.
        const int before = Game().PlayerCoins();
        ASSERT_TRUE(Tap("SecondPagePanel/Contain/addCoin_Button"));
        auto showing = Networks().Showing();
        ASSERT_TRUE(showing) << finish;
        EXPECT_EQ(showing->format, AdsIDType::Reward);
        EXPECT_EQ(Game().PlayerCoins(), before) << "nothing before the video ends";
        Advance(6);
        // A finished video adds the rule's 30 coins; an unfinished one adds 0, although it was
        // shown and closed in the same way.
        EXPECT_EQ(Game().PlayerCoins(), before + (finish ? 30 : 0)) << finish;
        EXPECT_FALSE(Panel("ConfigUIPanel")->activeSelf());
        EXPECT_EQ(Game().StackEntries().size(), 2u) << "the grid is as it was";
    }
}

} // namespace
} // namespace Rillway::Testing
