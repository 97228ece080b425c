// The real scene holds every object the code looks up, with its manager attached.
#include "board/RillwayGamePanelManager.h"
#include "platform/AudioSource.h"
#include "platform/ClipLengths.h"
#include "platform/IPointerClickHandler.h"
#include "platform/InputRouter.h"
#include "platform/Json.h"
#include "platform/Resources.h"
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

class SceneContractTest : public GameFixture {
protected:
    // What a tap at the centre of `target` reaches instead of it, or null when it reaches it.
    GameObject* Intercepts(GameObject* target)
    {
        // The hit test works in the plane, so the depth of the position is dropped.
        const Vec3 at = target->WorldPosition();
        GameObject* hit = InputRouter::HitTest(*scene, {at.x, at.y});
        // Walks up from what was hit, so a caption or picture inside the target still counts as
        // reaching it.
        for (GameObject* node = hit; node; node = node->parent())
            if (node == target)
                return nullptr;
        // When the tap hits nothing at all, the root stands in for the answer. Null therefore
        // keeps its one meaning, that the target was reached.
        return hit ? hit : root;
    }
    // The shown controls below `node`, templates left out.
    void ShownControls(GameObject* node, std::vector<GameObject*>& out)
    {
        // A hidden node ends the walk for its whole subtree. The parents of the starting node are
        // not looked at, so the caller has to show them first.
        if (!node->activeSelf() || node->name().ends_with("Templates"))
            return;
        for (const auto& component : node->components())
            if (dynamic_cast<IPointerClickHandler*>(component.get())) {
                out.push_back(node);
                // Stops at the first click handler, so an object with two of them is listed once.
                break;
            }
        // The walk goes on below a control too, as one control may lie inside another.
        for (const auto& child : node->children())
            ShownControls(child.get(), out);
    }
    void ExpectEveryShownControlTakesTaps(GameObject* part)
    {
        std::vector<GameObject*> controls;
        ShownControls(part, controls);
        // Failures are added without stopping, so one run names all the covered controls of a
        // part, each with what lies over it.
        for (GameObject* control : controls)
            if (GameObject* hit = Intercepts(control))
                ADD_FAILURE() << control->Path(root) << " is covered by " << hit->Path(root);
    }
};

TEST_F(SceneContractTest, EveryPanelSitsUnderTheRootWithItsManager)
{
    // With false the game's start-up does not show the main menu, which is why even that panel is
    // expected to be hidden below.
    LoadGame(false);
    for (const char* name : {"MainUIPanel", "SecondPagePanel", "FixedLevelPanel", "BattleUIPanel", "RillwayGamePanel",
                             "DailyChallengePanel", "ScoreUIPanel", "ConfigUIPanel", "NewBieGuidePanel",
                             "StatisticsPanel"}) {
        GameObject* panel = root->Find(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_EQ(panel->parent(), root);
        // The manager is looked up through its interface, so this does not tie a panel to one
        // manager class.
        EXPECT_NE(panel->GetComponent<IManagerHandler>(), nullptr) << name;
        EXPECT_FALSE(panel->activeSelf()) << name << " should wait for the panel stack";
    }
}

TEST_F(SceneContractTest, EveryLookupOfTheCodeFindsItsObject)
{
    // The list of misses outlives a single test. It is emptied before the game loads, so that
    // lookups made during loading are counted and those of earlier tests are not.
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
    // The fixed count catches a clip that was dropped from the list, which the loop below could
    // not notice.
    ASSERT_EQ(names.size(), 12u);
    for (const auto& clip : names)
        EXPECT_TRUE(clips.count(clip)) << clip;
}

TEST_F(SceneContractTest, RootAnimatesEveryPanelAndTheShake)
{
    LoadGame(false);
    const AnimationLibrary& lib = AnimationLibrary::Game();
    for (const auto& child : root->children()) {
        // The clip is looked up under the panel's own name, so renaming a panel in the scene
        // without its animation parameter fails here.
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
    // The last child is drawn last, so this position puts the menu on top of the other panels.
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
    // Both panels go in as one entry of the stack, so the single step back further down takes them
    // off together.
    Game().PushStackTrans({Panel("FixedLevelPanel"), Panel("SecondPagePanel")});
    // Caught in mid-slide: the frame has left its parking height of 274 and has not yet reached 0.
    // After another 0.2 seconds, 0.35 in all, it must stand at 0.
    loop->Advance(0.15);
    EXPECT_GT(contain->localPosition.y, 0.f);
    EXPECT_LT(contain->localPosition.y, 274.f);
    loop->Advance(0.2);
    EXPECT_EQ(contain->localPosition, (Vec3{0, 0, 0}));
    Game().BacktoForward();
    // Going back has to park the frame at 274 again. If it stayed at 0, the next showing would
    // have nothing to slide.
    EXPECT_EQ(contain->localPosition, (Vec3{0, 274, 0}));
}

TEST_F(SceneContractTest, EveryPipeTemplateCarriesTheEffectsOfBothHints)
{
    LoadGame(false);
    const AnimationLibrary& lib = AnimationLibrary::Game();
    // Checks the parent as well as the name, because an effect nested inside another would be
    // hidden along with it. A wrong parent and an absent object both come back as null.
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
            // The receiver's kind must match the child it sits on, since two receivers of swapped
            // kinds would pass a check for mere presence.
            EXPECT_EQ(receiver->m_effType, kind) << name << "/" << child;
            EXPECT_FALSE(receiver->gameObject()->activeSelf()) << name << "/" << child;
        }
        const std::string electric = piece->Find("Electric")->GetComponent<Animator>()->controller;
        for (const char* parameter : {"electric", "10", "30"})
            EXPECT_NE(lib.ClipFor(electric, parameter), nullptr) << name << " " << parameter;
        const std::string explode = piece->Find("Explode")->GetComponent<Animator>()->controller;
        // Both breaking clips are asked of each template, straight or curved, as the loop makes no
        // difference between the shapes.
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
    // The panel's parameter equals its name, but the firework's does not, so the pairs spell both
    // out.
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
        // Looked up by full path here, which also pins each caption to its button.
        GameObject* object = Panel(caption);
        ASSERT_NE(object, nullptr) << caption;
        EXPECT_NE(object->GetComponent<Text>(), nullptr) << caption;
    }
    EXPECT_NE(Panel("MainUIPanel")->GetComponent<lang>(), nullptr);
    EXPECT_NE(Panel("MainUIPanel")->GetComponent<earnDaily>(), nullptr);
    GameObject* cell = Panel("FixedLevelPanel/CellTemplates/LevelsGridCell");
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->GetComponent<LevelsGridCellController>(), nullptr);
    // The cell's parts are found by these names, so a renamed child in the scene would show up
    // here.
    for (const char* child : {"bg_Image", "level_Txt", "star1", "star2", "star3"})
        EXPECT_NE(cell->Find(child), nullptr) << child;
    EXPECT_FALSE(Panel("FixedLevelPanel/CellTemplates")->activeSelf()) << "the template is never shown itself";
}

TEST_F(SceneContractTest, EveryClipAnimatesObjectsTheSceneHolds)
{
    LoadGame(false);
    // The raw JSON supplies the list of parameters for each controller, and the library supplies
    // the tracks behind each of them. The two are read side by side.
    const Json controllers = Resources::LoadJson("animations").at("controllers");
    const AnimationLibrary& lib = AnimationLibrary::Game();
    int animators = 0;
    // A std::function rather than a plain lambda, because the visit has to call itself by name.
    std::function<void(GameObject*)> visit = [&](GameObject* object) {
        if (auto* animator = object->GetComponent<Animator>()) {
            ++animators;
            // The assertion leaves only this call of the visit. The object's own children are then
            // skipped, but the walk goes on with its siblings.
            ASSERT_TRUE(controllers.contains(animator->controller)) << object->Path(root);
            // A track's path is relative to the object that carries the animator, and an empty one
            // means that object itself. Moving a child in the scene without its clip therefore
            // fails here.
            for (const auto& [parameter, clip] : controllers.at(animator->controller).items())
                for (const AnimationTrack& track : lib.ClipFor(animator->controller, parameter)->tracks)
                    EXPECT_TRUE(track.path.empty() || object->Find(track.path))
                        << object->Path(root) << ": " << clip.get<std::string>() << " moves " << track.path;
        }
        for (const auto& child : object->children())
            visit(child.get());
    };
    visit(root);
    // Keeps the test from passing without having checked anything, as it would if the walk found
    // no animators.
    EXPECT_GT(animators, 1);
}

TEST_F(SceneContractTest, EveryControlTakesTapsAndEveryOverlayStopsThem)
{
    LoadGame(false);
    // Starts with everything hidden, so that a panel is never judged covered because of a
    // neighbour left showing.
    for (const auto& child : root->children())
        child->SetActive(false);
    // Each screen as it opens, then each of its hidden parts shown over it (the
    // prompts scaled in): a picture that only decorates must catch no tap.
    for (const auto& child : root->children()) {
        GameObject* panel = child.get();
        if (!panel->GetComponent<IManagerHandler>())
            continue;
        panel->SetActive(true);
        ExpectEveryShownControlTakesTaps(panel);
        // The hidden parts are gathered before any of them is shown, because showing one changes
        // the very flag that the gathering goes by.
        std::vector<GameObject*> parts;
        std::function<void(GameObject*)> collect = [&](GameObject* node) {
            for (const auto& c : node->children())
                if (!c->name().ends_with("Templates")) {
                    // Objects named mask or lock are left out because they are there to stop taps.
                    // Shown here, they would be reported as covering the controls they guard.
                    if (!c->activeSelf() && c->name() != "mask" && c->name() != "lock")
                        parts.push_back(c.get());
                    collect(c.get());
                }
        };
        collect(panel);
        for (GameObject* part : parts) {
            part->SetActive(true);
            if (GameObject* contain = part->Find("Contain"))
                contain->localScale = {1, 1, 1};
            ExpectEveryShownControlTakesTaps(part);
            // Hidden again at once, so each part is judged over the plain screen and not over the
            // parts tried before it.
            part->SetActive(false);
        }
        panel->SetActive(false);
    }
    // The overlays that hold taps back while something plays or asks.
    struct Case {
        const char* panel;
        const char* overlay;
        // The object whose centre is tapped. With the overlay up, that tap must not arrive at it.
        const char* beneath;
    };
    for (Case c : {Case{"ScoreUIPanel", "ScoreUIPanel/mask", "ScoreUIPanel/NextBtn"},
                   Case{"ScoreUIPanel", "ScoreUIPanel/ReviewPanel", "ScoreUIPanel/Image/closeButton"},
                   Case{"MainUIPanel", "MainUIPanel/ReviewPanel", "MainUIPanel/FixLevelButton"},
                   Case{"MainUIPanel", "NewBieGuidePanel", "MainUIPanel/musicButton"},
                   Case{"DailyChallengePanel", "DailyChallengePanel/Scroll View/Viewport/Content/DailyCell2/mask",
                        "DailyChallengePanel/Scroll View/Viewport/Content/DailyCell2/bg_Image"},
                   Case{"RillwayGamePanel", "RillwayGamePanel/mask", "RillwayGamePanel/PumpPanel"}}) {
        Panel(c.panel)->SetActive(true);
        Panel(c.overlay)->SetActive(true);
        // A panel over another is drawn last, as the panel stack puts it.
        if (Panel(c.overlay)->parent() == root)
            Panel(c.overlay)->SetAsLastSibling();
        GameObject* beneath = Panel(c.beneath);
        // The board's cells: one piece stands for them all.
        if (std::string(c.beneath) == "RillwayGamePanel/PumpPanel") {
            // The pieces exist only once a level is loaded, and the first child is then the one to
            // tap.
            RillwayGamePanelManager::Instance()->LoadLevel(1);
            beneath = beneath->GetChild(0);
            // A load hides the mask of the board before it; the water's puts it up again.
            Panel(c.overlay)->SetActive(true);
        }
        // The reverse of the check above: here null is the failure, as it means the tap got
        // through the overlay.
        EXPECT_NE(Intercepts(beneath), nullptr) << c.overlay << " lets taps through to " << c.beneath;
        Panel(c.overlay)->SetActive(false);
        Panel(c.panel)->SetActive(false);
    }
}

} // namespace
} // namespace Rillway::Testing
