// The real scene holds every object the code looks up, with its manager attached.
#include "board/RillwayGamePanelManager.h"
#include "platform/AudioSource.h"
#include "platform/ClipLengths.h"
#include "platform/Text.h"
#include "platform/ViewLookup.h"
#include "platform/IManagerHandler.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/LevelsGridCellController.h"
#include "shell/MyAudioManager.h"
#include "shell/earnDaily.h"
#include "shell/lang.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

class SceneContractTest : public GameFixture {};

TEST_F(SceneContractTest, EveryPanelSitsUnderTheRootWithItsManager)
{
    LoadGame(false);
    for (const char* name : {"MainUIPanel", "SecondPagePanel", "FixedLevelPanel", "BattleUIPanel", "RillwayGamePanel",
                             "DailyChallengePanel", "ScoreUIPanel", "ConfigUIPanel", "NewBieGuidePanel"}) {
        GameObject* panel = root->Find(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->parent(), root);
        EXPECT_NE(panel->GetComponent<IManagerHandler>(), nullptr) << name;
        EXPECT_FALSE(panel->activeSelf()) << name << " should wait for the panel stack";
    }
}

TEST_F(SceneContractTest, EveryLookupOfTheCodeFindsItsObject)
{
    ViewLookup::ClearMisses();
    LoadGame();
    // Showing every panel once runs each one's lookups.
    for (const auto& child : root->children())
        if (auto* handler = child->GetComponent<IManagerHandler>())
            handler->Init();
    // A level load reaches the piece templates; the developer console looks its
    // controls up when it first shows.
    RillwayGamePanelManager::Instance()->LoadLevel(1);
    Panel("RillwayGamePanel")->SetActive(true);
    Panel("RillwayGamePanel/SelfGenUI")->SetActive(true);
    EXPECT_THAT(ViewLookup::Misses(), testing::IsEmpty());
}

TEST_F(SceneContractTest, EveryClipOfTheAudioManagerIsAKnownSound)
{
    LoadGame();
    auto clips = ClipLengths::Game();
    const auto& names = MyAudioManager::Instance()->m_mp3s;
    ASSERT_EQ(names.size(), 12u);
    for (const auto& clip : names)
        EXPECT_TRUE(clips.count(clip)) << clip;
}

TEST_F(SceneContractTest, RootAnimatesEveryPanelAndTheShake)
{
    LoadGame(false);
    const AnimationLibrary& lib = AnimationLibrary::Game();
    for (const auto& child : root->children()) {
        if (child->GetComponent<IManagerHandler>() && child->name().ends_with("Panel")) {
            EXPECT_NE(lib.ClipFor("Root", child->name()), nullptr) << child->name();
        }
    }
    EXPECT_NE(lib.ClipFor("Root", "CameraShake"), nullptr);
}

TEST_F(SceneContractTest, StartUpShowsTheMainMenuAsTheFirstEntry)
{
    LoadGame();
    auto entries = Game().StackEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], std::vector<GameObject*>{Panel("MainUIPanel")});
    EXPECT_TRUE(Panel("MainUIPanel")->activeSelf());
    EXPECT_EQ(Panel("MainUIPanel")->GetSiblingIndex(), root->childCount() - 1);
    EXPECT_TRUE(RootParameter("MainUIPanel"));
    EXPECT_EQ(Game().Root(), root);
    EXPECT_NE(Game().m_anim, nullptr);
    // The second page was initialised (its coin text found) though it is not shown.
    EXPECT_FALSE(Panel("SecondPagePanel")->activeSelf());
    EXPECT_EQ(root->Find("SecondPagePanel/Contain/CoinTxt")->GetComponent<Text>()->text, "100");
}

TEST_F(SceneContractTest, SecondPageSlidesItsFrameInOnEveryShowing)
{
    LoadGame();
    GameObject* contain = Panel("SecondPagePanel/Contain");
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    loop->Advance(0.15);
    EXPECT_GT(contain->localPosition.y, 0.f);
    EXPECT_LT(contain->localPosition.y, 274.f);
    loop->Advance(0.2);
    EXPECT_EQ(contain->localPosition, (Vec3{0, 0, 0}));
    Game().BacktoForward();
    EXPECT_EQ(contain->localPosition, (Vec3{0, 274, 0}));
}

TEST_F(SceneContractTest, EveryPipeTemplateCarriesTheEffectsOfBothHints)
{
    LoadGame(false);
    const AnimationLibrary& lib = AnimationLibrary::Game();
    auto receiverOf = [](GameObject* piece, const char* child) {
        GameObject* object = piece->Find(child);
        return object && object->parent() == piece ? object->GetComponent<AnimatorEventInvalid>() : nullptr;
    };
    for (const char* name : {"SingleLine", "SingleCurve", "DoubleLine", "DoubleCurve"}) {
        GameObject* piece = Panel(std::string("RillwayGamePanel/PumpTemplates/") + name);
        ASSERT_NE(piece, nullptr) << name;
        // Direct children: the charge hides itself when it ends, and the lightning must stay.
        for (auto [child, kind] : {std::pair{"Electric", EffectType::Electric}, std::pair{"Lightning", EffectType::Lightning},
                                   std::pair{"Explode", EffectType::Explode}}) {
            AnimatorEventInvalid* receiver = receiverOf(piece, child);
            ASSERT_NE(receiver, nullptr) << name << "/" << child;
            EXPECT_EQ(receiver->m_effType, kind) << name << "/" << child;
            EXPECT_FALSE(receiver->gameObject()->activeSelf()) << name << "/" << child;
        }
        const std::string electric = piece->Find("Electric")->GetComponent<Animator>()->controller;
        for (const char* parameter : {"electric", "10", "30"})
            EXPECT_NE(lib.ClipFor(electric, parameter), nullptr) << name << " " << parameter;
        const std::string explode = piece->Find("Explode")->GetComponent<Animator>()->controller;
        EXPECT_NE(lib.ClipFor(explode, "straightBroke"), nullptr) << name;
        EXPECT_NE(lib.ClipFor(explode, "curveBroke"), nullptr) << name;
    }
    GameObject* sink = Panel("RillwayGamePanel/PumpTemplates/EndPump/Win");
    ASSERT_NE(sink, nullptr);
    EXPECT_NE(lib.ClipFor(sink->GetComponent<Animator>()->controller, "win"), nullptr);
}

TEST_F(SceneContractTest, LevelCompleteScreenAnimatesItsEntryAndItsFirework)
{
    LoadGame(false);
    const AnimationLibrary& lib = AnimationLibrary::Game();
    for (auto [path, parameter] : {std::pair{"ScoreUIPanel", "ScoreUIPanel"}, std::pair{"ScoreUIPanel/Image/Effect_Win", "firework"}}) {
        GameObject* object = Panel(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_NE(object->GetComponent<AnimatorEventInvalid>(), nullptr) << path;
        EXPECT_NE(lib.ClipFor(object->GetComponent<Animator>()->controller, parameter), nullptr) << path;
    }
}

TEST_F(SceneContractTest, MenuCaptionsAndTheGridCellTemplateAreInPlace)
{
    LoadGame(false);
    // The caption switch finds its two captions by name, anywhere in the scene.
    for (const char* caption : {"MainUIPanel/FixLevelButton/d1t", "MainUIPanel/exitt/d2t"}) {
        GameObject* object = Panel(caption);
        ASSERT_NE(object, nullptr) << caption;
        EXPECT_NE(object->GetComponent<Text>(), nullptr) << caption;
    }
    EXPECT_NE(Panel("MainUIPanel")->GetComponent<lang>(), nullptr);
    EXPECT_NE(Panel("MainUIPanel")->GetComponent<earnDaily>(), nullptr);
    GameObject* cell = Panel("FixedLevelPanel/CellTemplates/LevelsGridCell");
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->GetComponent<LevelsGridCellController>(), nullptr);
    for (const char* child : {"bg_Image", "level_Txt", "star1", "star2", "star3"})
        EXPECT_NE(cell->Find(child), nullptr) << child;
    EXPECT_FALSE(Panel("FixedLevelPanel/CellTemplates")->activeSelf()) << "the template is never shown itself";
}

} // namespace
} // namespace Rillway::Testing
