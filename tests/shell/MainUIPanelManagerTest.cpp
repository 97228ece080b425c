// The main menu: the daily challenge button, the direct advert button, the
// review panel, the sound switches and the captions.
#include "ads/AdsFixture.h"
#include "platform/Image.h"
#include "platform/InputRouter.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Text.h"
#include "shell/MainUIPanelManager.h"
#include "shell/MyAudioManager.h"

#include <gmock/gmock.h>

#include <string>

namespace Rillway::Testing {
namespace {

// The helpers take paths below MainUIPanel. The tests work the menu through real taps and then
// check the scene, the panel stack and the recorded services.
class MainUIPanelManagerTest : public AdsFixture {
protected:
    bool Tap(const std::string& path)
    {
        // Keeps only whether the tap was delivered and drops the rest of the outcome. A control
        // that is hidden or covered gives false.
        return InputRouter::TapObject(*scene, root->Find("MainUIPanel/" + path), root).delivered;
    }
    // Looks at the parents too, so a control inside a hidden panel counts as hidden even if it is
    // active itself.
    bool Shown(const std::string& path) { return root->Find("MainUIPanel/" + path)->activeInHierarchy(); }
    std::string TextOf(const std::string& path)
    {
        return root->Find("MainUIPanel/" + path)->GetComponent<Text>()->text;
    }
    std::string SpriteOf(const std::string& path)
    {
        return root->Find("MainUIPanel/" + path)->GetComponent<Image>()->sprite;
    }
    MainUIPanelManager& Menu() { return *MainUIPanelManager::Instance(); }
    void OpenReview()
    {
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(Tap("RateButton"));
        // Gives the panel time to finish opening, after which its content stands at full scale.
        loop->Advance(0.35);
    }
};

TEST_F(MainUIPanelManagerTest, DailyChallengeButtonShowsAboveLevelSixtyFour)
{
    // 64 is the highest level at which the button stays hidden, so the test steps over the
    // boundary with 65.
    services.memoryPrefs.SetInt("HowManyFixedLevel", 64);
    LoadGame();
    EXPECT_FALSE(Shown("DailyChallengeButton"));
    Game().UpdateMyMaxLevel(65);
    EXPECT_FALSE(Shown("DailyChallengeButton")) << "it follows the highest level at the next Init";
    Menu().Init();
    EXPECT_TRUE(Shown("DailyChallengeButton"));
    ASSERT_TRUE(Tap("DailyChallengeButton"));
    auto entries = Game().StackEntries();
    ASSERT_EQ(entries.size(), 2u);
    // The daily panel and the second page form one stack entry above the menu's own.
    EXPECT_EQ(entries[1], (std::vector<GameObject*>{Panel("DailyChallengePanel"), Panel("SecondPagePanel")}));
    EXPECT_FALSE(Panel("MainUIPanel")->activeSelf());
}

TEST_F(MainUIPanelManagerTest, NewAdButtonShowsTheRewardedVideoSilentlyAndPaysTheGiftReward)
{
    UseConfig(TestConfig({Rule("Gift", "Count", 0, true, 30)}));
    StartGame();
    Advance(1.1);
    // Kept and dropped events are added together, so a new sound raises the sum even when the log
    // is full and discards an old one.
    const std::size_t sounds = services.sound.Events().size() + services.sound.DroppedEvents();
    ASSERT_TRUE(Tap("NewAdButton"));
    EXPECT_EQ(services.sound.Events().size() + services.sound.DroppedEvents(), sounds) << "no click sound";
    auto showing = Networks().Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->format, AdsIDType::Reward);
    // Long enough for the video to run to its end and pay: the 100 coins of the start plus the
    // rule's 30 make 130.
    Advance(6);
    EXPECT_EQ(Game().PlayerCoins(), 130);
    EXPECT_EQ(Game().StackEntries().size(), 1u);
    EXPECT_FALSE(Panel("ConfigUIPanel")->activeSelf()) << "the coin-gain dialog is prepared, not opened";
}

TEST_F(MainUIPanelManagerTest, PlayOpensTheChapterGridAndHidesTheMenu)
{
    LoadGame();
    // No time is advanced after the tap, so the stack must change at once and not at the end of an
    // animation.
    ASSERT_TRUE(Tap("FixLevelButton"));
    auto entries = Game().StackEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (std::vector<GameObject*>{Panel("FixedLevelPanel"), Panel("SecondPagePanel")}));
    EXPECT_FALSE(Panel("MainUIPanel")->activeSelf());
}

TEST_F(MainUIPanelManagerTest, FourStarsThankClosesAfterSevenTenthsAndBlocksTheButtonForTheRun)
{
    LoadGame();
    OpenReview();
    EXPECT_TRUE(Shown("ReviewPanel"));
    EXPECT_FALSE(Shown("exitt")) << "the exit control hides while the panel is open";
    EXPECT_EQ(root->Find("MainUIPanel/ReviewPanel/Contain")->localScale, (Vec3{1, 1, 0}));
    EXPECT_EQ(Menu().reviewStar, 0);
    ASSERT_TRUE(Tap("ReviewPanel/Contain/rate4"));
    EXPECT_EQ(Menu().reviewStar, 4);
    EXPECT_EQ(TextOf("ReviewPanel/Contain/votingText"), "Thanks for voting!");
    // Four stars light up stars 1 to 4 and leave the fifth dark.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Shown("ReviewPanel/Contain/rate" + std::to_string(i) + "/RateStar"), i <= 4) << i;
    EXPECT_EQ(services.memoryPrefs.GetString("Rated"), "rate");
    // The two waits enclose the closing time: at 0.6 s the panel is still open, and at 0.75 s it
    // has closed.
    loop->Advance(0.6);
    EXPECT_TRUE(Shown("ReviewPanel"));
    loop->Advance(0.15);
    EXPECT_FALSE(Shown("ReviewPanel"));
    EXPECT_TRUE(Shown("exitt"));
    // Four stars only thank the player. The store page is kept for a rating of five.
    EXPECT_THAT(services.urls.opened, testing::IsEmpty());

    // The result of the tap is ignored on purpose: delivered or not, it must not bring the panel
    // back.
    Tap("RateButton");
    loop->Step(FrameLoop::kFrame);
    EXPECT_FALSE(Shown("ReviewPanel")) << "one rating a run";
}

TEST_F(MainUIPanelManagerTest, FiveStarsOpenTheStorePage)
{
    LoadGame();
    OpenReview();
    ASSERT_TRUE(Tap("ReviewPanel/Contain/rate5"));
    // The address is read from the list of opened ones, and exactly one is expected.
    EXPECT_THAT(services.urls.opened, testing::ElementsAre("market://details?id=com.rillway.game"));
}

TEST_F(MainUIPanelManagerTest, ClosingWithoutRatingLetsThePanelOpenAgain)
{
    LoadGame();
    OpenReview();
    ASSERT_TRUE(Tap("ReviewPanel/Contain/closeButton"));
    loop->Advance(0.25);
    EXPECT_FALSE(Shown("ReviewPanel"));
    // Closing writes no rating, and without one the panel may open a second time.
    EXPECT_FALSE(services.memoryPrefs.HasKey("Rated"));
    OpenReview();
    EXPECT_TRUE(Shown("ReviewPanel"));
}

TEST_F(MainUIPanelManagerTest, ARatingFromAnEarlierRunIsForgottenAtStartUp)
{
    // Written before LoadGame, as if left by an earlier run. Loading removes it, so a rating
    // blocks the panel only until the next start.
    services.memoryPrefs.SetString("Rated", "rate");
    LoadGame();
    EXPECT_FALSE(services.memoryPrefs.HasKey("Rated"));
    OpenReview();
    EXPECT_TRUE(Shown("ReviewPanel"));
}

TEST_F(MainUIPanelManagerTest, SoundButtonsToggleTheirMuteStateAndPicture)
{
    LoadGame();
    auto* audio = MyAudioManager::Instance();
    ASSERT_TRUE(Tap("musicButton"));
    EXPECT_TRUE(audio->GetBgMute());
    EXPECT_EQ(SpriteOf("musicButton"), "button_music_off");
    // The mute state is stored with the tap itself, 1 for muted and 0 for audible, so no later
    // save is needed.
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteBg"), 1);
    ASSERT_TRUE(Tap("musicButton"));
    EXPECT_FALSE(audio->GetBgMute());
    EXPECT_EQ(SpriteOf("musicButton"), "button_music");
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteBg"), 0);

    // Music is audible again by now, so the two switches are seen to work separately, each with
    // its own key and picture.
    ASSERT_TRUE(Tap("volumnButton"));
    EXPECT_TRUE(audio->GetVolumMute());
    EXPECT_EQ(SpriteOf("volumnButton"), "button_sound_off");
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteVolumn"), 1);
}

TEST_F(MainUIPanelManagerTest, StoredMuteSettingsShowOnTheButtonsAtStartUp)
{
    // The two settings differ, so a mix-up of the keys or the buttons would show.
    services.memoryPrefs.SetInt("MuteBg", 1);
    services.memoryPrefs.SetInt("MuteVolumn", 0);
    LoadGame();
    EXPECT_TRUE(MyAudioManager::Instance()->GetBgMute());
    EXPECT_EQ(SpriteOf("musicButton"), "button_music_off");
    EXPECT_EQ(SpriteOf("volumnButton"), "button_sound");
}

TEST_F(MainUIPanelManagerTest, LanguageControlsSwitchTheCaptionsOnTheNextFrame)
{
    LoadGame();
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Play");
    EXPECT_EQ(TextOf("exitt/d2t"), "Exit");
    ASSERT_TRUE(Tap("trBut"));
    EXPECT_EQ(services.memoryPrefs.GetInt("dilset"), 1);
    // The language is already stored, but the caption still reads Play until a frame has passed.
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Play");
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Oyna");
    EXPECT_EQ(TextOf("exitt/d2t"), "\xC3\x87\xC4\xB1k");
    ASSERT_TRUE(Tap("enBut"));
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Play");
    EXPECT_EQ(services.memoryPrefs.GetInt("dilset"), 0);
}

TEST_F(MainUIPanelManagerTest, TheCaptionsFollowAnyWriteOfTheLanguageAndAnotherProfile)
{
    LoadGame();
    loop->Step(FrameLoop::kFrame);
    // Written straight to the store without a button, so the captions must follow the stored value
    // and not the tap.
    services.memoryPrefs.SetInt("dilset", 1);
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Oyna");
    MemoryPreferenceStore english;
    english.SetInt("dilset", 0);
    // The services now point at a local object, so they must be pointed elsewhere before the test
    // ends and destroys it.
    services.UsePreferenceStore(&english);
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Play");
    // The first store still holds 1, so Turkish returns without a new write.
    services.UsePreferenceStore(&services.memoryPrefs);
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Oyna");
}

TEST_F(MainUIPanelManagerTest, AnUnknownLanguageLeavesTheCaptionsAndExitQuits)
{
    services.memoryPrefs.SetInt("dilset", 1);
    LoadGame();
    loop->Step(FrameLoop::kFrame);
    // While the game runs, an unknown value keeps the captions as they are, here Turkish. This
    // differs from a start with the same value, which gives English.
    services.memoryPrefs.SetInt("dilset", 7);
    loop->Step(FrameLoop::kFrame);
    EXPECT_EQ(TextOf("FixLevelButton/d1t"), "Oyna");
    ASSERT_TRUE(Tap("exitt"));
    // The quit service counts requests, so the tap can be checked without ending the test program.
    EXPECT_EQ(services.quit.requests, 1);
}

} // namespace
} // namespace Rillway::Testing
