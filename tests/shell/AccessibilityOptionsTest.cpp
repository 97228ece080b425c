// The accessibility options: read from the profile at load, stored and shown at once
// when set, and the shake that reduced motion takes away.
#include "platform/Resources.h"
#include "shell/AccessibilityOptions.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Rillway::Testing {
namespace {

using Option = AccessibilityOptions::Option;
using testing::Contains;
using testing::Pair;

// Checks three stored options through the presentation the scene is shown with. One test writes
// the profile before the game loads, as that is when the options are read. The others load first
// and then set options, expecting the stored key and the presentation to change together. The last
// two follow reduced motion into the camera shake and the panel entry clips, repeating the same
// calls with it off for comparison.
class AccessibilityOptionsTest : public GameFixture {
protected:
    const Presentation& Shown() { return scene->presentation(); }
};

TEST_F(AccessibilityOptionsTest, TheProfileShapesHowTheSceneIsShownFromTheStart)
{
    services.memoryPrefs.SetInt("ColourBlind", 1);
    services.memoryPrefs.SetInt("LargeText", 1);
    services.memoryPrefs.SetInt("ReducedMotion", 2); // only 1 is on
    LoadGame();
    EXPECT_FLOAT_EQ(Shown().textScale, 1.25f);
    EXPECT_FALSE(Shown().reducedMotion);
    // The palette covers the water, the pipes, the locked cells and the stars.
    for (const char* sprite : {"water_straight", "water_elbow", "water_crossing_under", "water_source", "sink_win",
                               "score_liquid", "pipe_straight", "pipe_elbow", "pipe_crossing", "pipe_double_elbow",
                               "pump_source", "pump_sink", "cell_locked", "star", "star_small"})
        EXPECT_THAT(Shown().spriteSwaps, Contains(Pair(sprite, std::string(sprite) + "_colourblind")));
    // A swap is a pair of picture names, and both must have a file, so a mistyped name on either
    // side fails here.
    for (const auto& [sprite, swap] : Shown().spriteSwaps) {
        EXPECT_TRUE(std::filesystem::exists(Resources::DataDir() + "/art/" + sprite + ".svg")) << sprite;
        EXPECT_TRUE(std::filesystem::exists(Resources::DataDir() + "/art/" + swap + ".svg")) << swap;
    }
}

TEST_F(AccessibilityOptionsTest, SettingAnOptionStoresItsKeyAndShowsItAtOnce)
{
    LoadGame();
    EXPECT_TRUE(Shown().spriteSwaps.empty());
    EXPECT_FLOAT_EQ(Shown().textScale, 1);
    EXPECT_FALSE(services.memoryPrefs.HasKey("ColourBlind")) << "nothing stored for a player who sets nothing";

    AccessibilityOptions::Set(*scene, Option::ColourBlind, true);
    AccessibilityOptions::Set(*scene, Option::ReducedMotion, true);
    AccessibilityOptions::Set(*scene, Option::LargeText, true);
    EXPECT_EQ(services.memoryPrefs.GetInt("ColourBlind"), 1);
    EXPECT_EQ(services.memoryPrefs.GetInt("ReducedMotion"), 1);
    EXPECT_EQ(services.memoryPrefs.GetInt("LargeText"), 1);
    EXPECT_FALSE(Shown().spriteSwaps.empty());
    EXPECT_TRUE(Shown().reducedMotion);
    EXPECT_FLOAT_EQ(Shown().textScale, 1.25f);

    AccessibilityOptions::Set(*scene, Option::ColourBlind, false);
    // The default of -1 tells a stored 0 from a missing key: switching an option off writes 0 and
    // does not remove the key.
    EXPECT_EQ(services.memoryPrefs.GetInt("ColourBlind", -1), 0);
    EXPECT_TRUE(Shown().spriteSwaps.empty());
    EXPECT_TRUE(Shown().reducedMotion) << "each option on its own";
}

TEST_F(AccessibilityOptionsTest, WithReducedMotionTheViewIsNeverShaken)
{
    LoadGame();
    AccessibilityOptions::Set(*scene, Option::ReducedMotion, true);
    Game().ShakeMainCmr(true);
    EXPECT_FALSE(RootParameter("CameraShake"));
    AccessibilityOptions::Set(*scene, Option::ReducedMotion, false);
    // The same call with the option off does shake, so the check above passes because of the
    // option and not because the call has no effect.
    Game().ShakeMainCmr(true);
    EXPECT_TRUE(RootParameter("CameraShake"));
}

TEST_F(AccessibilityOptionsTest, WithReducedMotionThePanelsComeInWithinATenthOfASecond)
{
    LoadGame();
    auto* rootAnimator = root->GetComponent<Animator>();
    GameObject* frame = Panel("SecondPagePanel/Contain");
    AccessibilityOptions::Set(*scene, Option::ReducedMotion, true);
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    EXPECT_TRUE(rootAnimator->IsPlaying("PanelQuick_FixedLevelPanel"));
    // A tenth of a second is enough for the quick clip to end. The same wait below leaves the full
    // clip still playing.
    loop->Advance(0.1);
    EXPECT_FALSE(rootAnimator->IsPlaying("PanelQuick_FixedLevelPanel"));
    EXPECT_EQ(frame->localPosition, (Vec3{0, 0, 0})) << "the second page's frame is in place";

    // The panels are taken off the stack first, so that pushing them again plays an entry clip
    // from its start.
    Game().BacktoForward();
    AccessibilityOptions::Set(*scene, Option::ReducedMotion, false);
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    loop->Advance(0.1);
    EXPECT_TRUE(rootAnimator->IsPlaying("PanelIn_FixedLevelPanel"));
    EXPECT_GT(frame->localPosition.y, 0) << "with full motion it slides for 0.3 s";
}

} // namespace
} // namespace Rillway::Testing
