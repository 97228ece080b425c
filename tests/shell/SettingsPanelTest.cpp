// The settings: the menu's gear opens the dialog's settings sub-panel over the menu,
// whose toggles show and switch the sound and the accessibility options.
#include "platform/Image.h"
#include "platform/InputRouter.h"
#include "platform/Toggle.h"
#include "shell/MyAudioManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

// Works on the settings through the menu's gear, as a player does. Stored values must be set
// before LoadGame, and OpenSettings needs the menu to be in front.
class SettingsPanelTest : public GameFixture {
protected:
    bool Tap(const std::string& path) { return InputRouter::TapObject(*scene, root->Find(path), root).delivered; }
    bool On(const std::string& toggle)
    {
        return root->Find("ConfigUIPanel/VolumnPanel/" + toggle)->GetComponent<Toggle>()->isOn;
    }
    // Looks at the picture of the switch, which is a separate object from the toggle's value; the
    // two have to agree.
    bool SwitchShowsOn(const std::string& toggle)
    {
        return root->Find("ConfigUIPanel/VolumnPanel/" + toggle + "/switch/on")->activeSelf();
    }
    void OpenSettings()
    {
        ASSERT_TRUE(Tap("MainUIPanel/SettingsButton"));
        // Lets the dialog finish opening before its toggles are read or tapped.
        loop->Advance(0.3);
    }
};

TEST_F(SettingsPanelTest, TheGearOpensTheSettingsOverTheMenuShowingWhatIsInForce)
{
    // The sound keys store muting, so 1 here must show as a toggle that is off, while 1 for large
    // text shows as on. Music has no stored value and shows as on.
    services.memoryPrefs.SetInt("MuteVolumn", 1);
    services.memoryPrefs.SetInt("LargeText", 1);
    LoadGame();
    OpenSettings();
    auto entries = Game().StackEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (std::vector<GameObject*>{Panel("ConfigUIPanel")}));
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf()) << "the menu stays beneath";
    EXPECT_TRUE(root->Find("ConfigUIPanel/VolumnPanel")->activeSelf());
    // The dialog holds more than one sub-panel, so the others must be hidden when the settings are
    // chosen.
    EXPECT_FALSE(root->Find("ConfigUIPanel/AdPanel")->activeSelf());
    EXPECT_TRUE(On("musicToggle"));
    EXPECT_FALSE(On("effectsToggle"));
    EXPECT_FALSE(On("colourBlindToggle"));
    EXPECT_TRUE(On("largeTextToggle"));
    EXPECT_TRUE(SwitchShowsOn("largeTextToggle"));
    EXPECT_FALSE(SwitchShowsOn("effectsToggle"));

    ASSERT_TRUE(Tap("ConfigUIPanel/Image/closeButton"));
    EXPECT_EQ(Game().StackEntries().size(), 1u);
    EXPECT_FALSE(Panel("ConfigUIPanel")->activeSelf());
}

TEST_F(SettingsPanelTest, EachToggleSwitchesItsSettingAndStoresIt)
{
    LoadGame();
    OpenSettings();
    MyAudioManager& audio = *MyAudioManager::Instance();
    auto menuPicture = [&](const char* button) {
        return root->Find(std::string("MainUIPanel/") + button)->GetComponent<Image>()->sprite;
    };
    // Taken while the music is on, to compare with the picture after each of the two taps.
    std::string musicOn = menuPicture("musicButton");

    ASSERT_TRUE(Tap("ConfigUIPanel/VolumnPanel/musicToggle"));
    EXPECT_TRUE(audio.GetBgMute());
    // Turning the toggle off stores 1, as the key holds the mute and not the toggle's state.
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteBg"), 1);
    EXPECT_NE(menuPicture("musicButton"), musicOn) << "the menu's button shows it too";
    EXPECT_FALSE(On("musicToggle"));
    ASSERT_TRUE(Tap("ConfigUIPanel/VolumnPanel/musicToggle"));
    EXPECT_FALSE(audio.GetBgMute());
    EXPECT_EQ(menuPicture("musicButton"), musicOn);

    ASSERT_TRUE(Tap("ConfigUIPanel/VolumnPanel/effectsToggle"));
    EXPECT_TRUE(audio.GetVolumMute());
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteVolumn"), 1);

    // These options start off, so one tap turns each on and stores 1 without any inversion.
    for (const char* toggle : {"colourBlindToggle", "reducedMotionToggle", "largeTextToggle"})
        ASSERT_TRUE(Tap(std::string("ConfigUIPanel/VolumnPanel/") + toggle)) << toggle;
    EXPECT_EQ(services.memoryPrefs.GetInt("ColourBlind"), 1);
    EXPECT_EQ(services.memoryPrefs.GetInt("ReducedMotion"), 1);
    EXPECT_EQ(services.memoryPrefs.GetInt("LargeText"), 1);
    // No time is advanced after the tap, so the scene has to take the option over within the tap
    // itself.
    EXPECT_TRUE(scene->presentation().reducedMotion) << "at once";
    ASSERT_TRUE(Tap("ConfigUIPanel/VolumnPanel/largeTextToggle"));
    // The default of -1 tells a stored 0 from a missing key: switching off has to write the value,
    // not drop it.
    EXPECT_EQ(services.memoryPrefs.GetInt("LargeText", -1), 0);
    EXPECT_FLOAT_EQ(scene->presentation().textScale, 1);
}

} // namespace
} // namespace Rillway::Testing
