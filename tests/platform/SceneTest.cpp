// The live scene: lifecycle hooks as objects come, show, hide and go; destruction; lookups.
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"

#include "HookRecorder.h"
#include "PrintValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Recorders attached to objects write lines such as "panel.Awake" into one shared journal, so the
// order of hooks across different objects can be compared. A test changes the scene, takes the
// lines this produced, and steps the loop when it needs Start, updates or the freeing of destroyed
// objects.
class SceneTest : public testing::Test {
protected:
    // The recorder is given the address of the fixture's journal, and the returned pointer lets a
    // test set react on it or read its counters. The tag tells apart several recorders on one
    // object.
    HookRecorder* Record(GameObject* object, const std::string& tag)
    {
        return object->AddComponent<HookRecorder>(tag, &journal);
    }
    // Panel[panel] > Child[child] > Hidden[hidden] (hidden itself), built outside the scene.
    std::unique_ptr<GameObject> PanelTree()
    {
        // Nothing here is in a scene yet, so building the tree and hiding its last object leave
        // the journal empty. The caller owns the tree until it moves it into the scene.
        auto panel = std::make_unique<GameObject>("Panel");
        Record(panel.get(), "panel");
        GameObject* child = panel->CreateChild("Child");
        Record(child, "child");
        GameObject* hidden = child->CreateChild("Hidden");
        Record(hidden, "hidden");
        hidden->SetActive(false);
        return panel;
    }
    // Hands over the lines and leaves an empty journal at the same address, so recorders that were
    // given this address go on writing to it.
    Journal Take() { return std::exchange(journal, {}); }

    // Declared first so that it is destroyed last: recorders still in the scene when the fixture
    // goes were given its address.
    Journal journal;
    GameContext game;
    Scene scene;
    // Below scene because it is initialised from it.
    FrameLoop loop{scene};
};

TEST_F(SceneTest, EnteringTheSceneAwakensShownObjectsParentFirst)
{
    // The hooks run inside AddRoot, before it returns, so the journal can be checked without
    // stepping the loop.
    GameObject* panel = scene.AddRoot(PanelTree());
    // Each object gets Awake and OnEnable together before its child is reached. "hidden" is absent
    // because its own flag is off.
    EXPECT_THAT(Take(), ElementsAre("panel.Awake", "panel.OnEnable", "child.Awake", "child.OnEnable"));

    // Start waits for the first step after waking, and one step is enough for both objects.
    loop.Step(FrameLoop::kFrame);
    EXPECT_THAT(Take(), ElementsAre("panel.Start", "child.Start"));
    loop.Step(FrameLoop::kFrame);
    EXPECT_THAT(journal, IsEmpty()) << "Start runs once";
    // Two steps give two updates, so the step that ran Start also ran Update.
    EXPECT_EQ(panel->GetComponent<HookRecorder>()->updates, 2);
    EXPECT_EQ(panel->Find("Child/Hidden")->GetComponent<HookRecorder>()->updates, 0);
}

TEST_F(SceneTest, HidingAndShowingAParentReachesOnlyItsShownDescendants)
{
    GameObject* panel = scene.AddRoot(PanelTree());
    GameObject* hidden = panel->Find("Child/Hidden");
    // Drops the lines from entering the scene, so the expectations below list only what hiding and
    // showing cause.
    Take();

    panel->SetActive(false);
    // The child's own flag stays on; it goes because its parent does. "hidden" gets no OnDisable,
    // as it was not enabled before.
    EXPECT_THAT(Take(), ElementsAre("panel.OnDisable", "child.OnDisable"));
    panel->SetActive(false);
    EXPECT_THAT(journal, IsEmpty()) << "hiding a hidden object does nothing";

    // Showing a child under a hidden parent wakes nothing yet.
    hidden->SetActive(true);
    EXPECT_THAT(journal, IsEmpty());

    panel->SetActive(true);
    // Awake is not repeated for panel and child, which woke on entering. "hidden" was switched on
    // while its parent was off, so its first Awake comes now.
    EXPECT_THAT(Take(), ElementsAre("panel.OnEnable", "child.OnEnable", "hidden.Awake", "hidden.OnEnable"));

    hidden->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("hidden.OnDisable"));
    EXPECT_EQ(HookOrderFaults(journal), "");
}

TEST_F(SceneTest, ComponentsAddedToLiveObjectsWakeWhenTheirObjectIsShown)
{
    GameObject* panel = scene.AddRoot(PanelTree());
    GameObject* hidden = panel->Find("Child/Hidden");
    GameObject outside("Outside");
    Take();

    // The object is live and shown, so both hooks run within AddComponent.
    Record(panel, "late");
    EXPECT_THAT(Take(), ElementsAre("late.Awake", "late.OnEnable"));

    // Two separate reasons to stay asleep: this object is in the scene but hidden, and the next
    // one is shown but in no scene.
    Record(hidden, "lateHidden");
    Record(&outside, "lateOutside");
    EXPECT_THAT(journal, IsEmpty());

    hidden->SetActive(true);
    // One object's components wake in the order they were added, each getting both of its hooks
    // before the next one's turn.
    EXPECT_THAT(Take(), ElementsAre("hidden.Awake", "hidden.OnEnable", "lateHidden.Awake", "lateHidden.OnEnable"));

    loop.Step(FrameLoop::kFrame);
    // Start follows the order in which the recorders were created, not the order of waking or of
    // the tree: "late" woke before "hidden" and sits on the topmost object, yet starts after it.
    EXPECT_THAT(Take(), ElementsAre("panel.Start", "child.Start", "hidden.Start", "late.Start", "lateHidden.Start"));
}

// Hooks that build or hide objects while the scene is waking them. The holder has
// two recorders, "first" (which acts) and "second", and a child "existing".
TEST_F(SceneTest, HooksThatChangeTheTreeKeepEveryComponentsHooksInTurn)
{
    // The template stays outside the scene, so the item lines expected below come from its copy.
    GameObject itemTemplate("Item");
    Record(&itemTemplate, "item");

    // The acting recorder is passed in as an argument because each round builds a new one, long
    // after this table has been filled.
    struct Case {
        const char* what;
        std::function<void(HookRecorder& first, const std::string& hook)> react;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"instantiating under itself from OnEnable",
         [&](HookRecorder& first, const std::string& hook) {
             // Instantiate wakes the copy before it returns, so the item lines fall between
             // first.OnEnable and second.Awake.
             if (hook == "OnEnable")
                 scene.Instantiate(itemTemplate, first.gameObject());
         },
         {"first.Awake", "first.OnEnable", "item.Awake", "item.OnEnable", "second.Awake", "second.OnEnable",
          "existing.Awake", "existing.OnEnable"}},
        {"building a child from Awake",
         [&](HookRecorder& first, const std::string& hook) {
             // The new child wakes fully while first is still in its Awake, hence ahead of
             // first.OnEnable. The walk later reaches the holder's children and must not wake this
             // one again.
             if (hook == "Awake")
                 Record(first.gameObject()->CreateChild("Built"), "built");
         },
         {"first.Awake", "built.Awake", "built.OnEnable", "first.OnEnable", "second.Awake", "second.OnEnable",
          "existing.Awake", "existing.OnEnable"}},
        {"hiding its own object from Awake",
         [&](HookRecorder& first, const std::string& hook) {
             // The object is hidden before its OnEnable is due, so first gets no OnEnable and no
             // OnDisable, and second and existing stay asleep.
             if (hook == "Awake")
                 first.gameObject()->SetActive(false);
         },
         {"first.Awake"}},
        {"hiding its own object from OnEnable",
         [&](HookRecorder& first, const std::string& hook) {
             // Here first is already enabled when it hides itself, so its OnEnable is matched by
             // an OnDisable. The waking of second and existing is broken off.
             if (hook == "OnEnable")
                 first.gameObject()->SetActive(false);
         },
         {"first.Awake", "first.OnEnable", "first.OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto holder = std::make_unique<GameObject>("Holder");
        // The order of these calls matters: the acting recorder has to wake while second and
        // existing are still waiting.
        HookRecorder* first = Record(holder.get(), "first");
        Record(holder.get(), "second");
        Record(holder->CreateChild("Existing"), "existing");
        // Both captures last as long as they are needed: c lives in the table, and the reaction is
        // cleared right after AddRoot.
        first->react = [&c, first](const std::string& hook) { c.react(*first, hook); };

        GameObject* placed = scene.AddRoot(std::move(holder));
        // Must come before the holder is shown again, or the last case would hide itself in
        // OnEnable once more and second would stay asleep.
        first->react = nullptr;
        Journal seen = Take();
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(HookOrderFaults(seen), "");

        // Showing the holder again finishes waking whatever was left asleep.
        placed->SetActive(true);
        Journal more = Take();
        // Joins both halves so the order check sees each component from its first hook on. In the
        // third case first.Awake is in the first half and first.OnEnable in the second.
        seen.insert(seen.end(), more.begin(), more.end());
        EXPECT_EQ(HookOrderFaults(seen), "");
        EXPECT_THAT(Only(seen, "OnEnable"), testing::Contains("second.OnEnable"));
        // All cases share one scene. Destroying the holder and stepping writes further lines, so
        // the journal is cleared after the step and not before it.
        scene.Destroy(placed);
        loop.Step(FrameLoop::kFrame);
        journal.clear();
    }
}

TEST_F(SceneTest, DestroyingAnObjectFromItsAwakeStopsItsWaking)
{
    auto holder = std::make_unique<GameObject>("Holder");
    HookRecorder* first = Record(holder.get(), "first");
    Record(holder.get(), "second");
    Record(holder->CreateChild("Existing"), "existing");
    first->react = [&](const std::string& hook) {
        if (hook == "Awake")
            scene.Destroy(first->gameObject());
    };

    GameObject* placed = scene.AddRoot(std::move(holder));
    // The pointer can still be read because a destroyed object's memory is kept until the frame
    // ends.
    EXPECT_TRUE(placed->IsDestroyed());
    EXPECT_THAT(scene.roots(), IsEmpty());
    // Second and existing would have been next, so a single Awake shows that the walk stopped at
    // once.
    EXPECT_THAT(Only(journal, "Awake"), ElementsAre("first.Awake"));
    EXPECT_THAT(Only(journal, "OnEnable"), IsEmpty());
    EXPECT_EQ(HookOrderFaults(journal), "");
    loop.Step(FrameLoop::kFrame);
    // All three recorders are freed, including the two that did not wake.
    EXPECT_THAT(Only(journal, "freed"), testing::SizeIs(3));
}

TEST_F(SceneTest, DestroyDisablesThenDestroysAndFreesAtTheEndOfTheFrame)
{
    GameObject* panel = scene.AddRoot(PanelTree());
    GameObject* child = panel->Find("Child");
    // Marks where the lines of entering the scene end. Panel and child wrote two each, so the
    // slice below starts at the fifth line and holds just what Destroy caused.
    std::size_t woken = journal.size();

    scene.Destroy(child);
    Journal seen(journal.begin() + static_cast<std::ptrdiff_t>(woken), journal.end());
    // Hidden goes with its parent but was not enabled, so it has nothing to disable.
    EXPECT_THAT(Only(seen, "OnDisable"), ElementsAre("child.OnDisable"));
    // Contains is looser than an exact list: it leaves open whether "hidden", which did not wake,
    // also gets an OnDestroy.
    EXPECT_THAT(Only(seen, "OnDestroy"), testing::Contains("child.OnDestroy"));
    EXPECT_THAT(Only(seen, "freed"), IsEmpty()) << "memory stays until the frame ends";
    EXPECT_EQ(HookOrderFaults(journal), "");
    EXPECT_EQ(panel->childCount(), 0) << "detached at once";
    EXPECT_EQ(panel->Find("Child"), nullptr);

    std::size_t destroyed = journal.size();
    scene.Destroy(child); // a second destroy of the same object is harmless
    scene.Destroy(nullptr);
    EXPECT_EQ(journal.size(), destroyed);

    loop.Step(FrameLoop::kFrame);
    // Both objects must be freed by one step, but their order is left open.
    EXPECT_THAT(Only(journal, "freed"), testing::UnorderedElementsAre("child.freed", "hidden.freed"));
}

TEST_F(SceneTest, RefsToDestroyedObjectsAndTheirComponentsGoNullAtOnce)
{
    GameObject* panel = scene.AddRoot(PanelTree());
    GameObject* child = panel->Find("Child");
    GameObject* hidden = child->Find("Hidden");
    // All refs are taken while the objects live. The one to panel is the control: it has to
    // survive the destruction of a child.
    ObjectRef childRef(child), hiddenRef(hidden), panelRef(panel);
    Ref<HookRecorder> recorderRef(hidden->GetComponent<HookRecorder>());
    // Without this check, refs that were null from the start would pass the tests below.
    ASSERT_TRUE(childRef && hiddenRef && recorderRef);

    scene.Destroy(child);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(hiddenRef) << "descendants go with their parent";
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_TRUE(panelRef);

    // This step frees the memory behind the refs, so asking them again shows that they do not
    // depend on the object still being there.
    loop.Step(FrameLoop::kFrame);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(ObjectRef().get(), nullptr);
}

TEST_F(SceneTest, DestroyingATopLevelObjectRemovesItFromTheRoots)
{
    scene.CreateRoot("Keep");
    GameObject* panel = scene.AddRoot(PanelTree());
    // A path given to the scene starts with the name of a top-level object, while one given to an
    // object starts below it.
    EXPECT_EQ(scene.Find("Panel/Child/Hidden"), panel->Find("Child/Hidden"));

    scene.Destroy(panel);
    EXPECT_EQ(scene.Find("Panel"), nullptr);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "Keep");
    // The object has left the scene but its memory remains until the step below, which is why
    // panel can still be used here.
    EXPECT_FALSE(panel->IsInScene());

    // Whatever is hung on the dying object before the frame ends stays asleep.
    Take();
    Record(panel->CreateChild("Late"), "late");
    Record(panel, "lateOnPanel");
    loop.Step(FrameLoop::kFrame);
    EXPECT_THAT(Only(journal, "Awake"), IsEmpty());
    EXPECT_THAT(Only(journal, "Start"), IsEmpty());
    // Panel, child and hidden, plus the two recorders added after the destruction, make five.
    EXPECT_THAT(Only(journal, "freed"), testing::SizeIs(5));
}

TEST_F(SceneTest, ComponentsOfDestroyedObjectsNoLongerRun)
{
    GameObject* panel = scene.AddRoot(PanelTree());
    auto* recorder = panel->GetComponent<HookRecorder>();
    // The panel's Start destroys its child, whose Start and Update would come next.
    recorder->react = [&](const std::string& hook) {
        if (hook == "Start")
            scene.Destroy(panel->Find("Child"));
    };
    loop.Step(FrameLoop::kFrame);
    EXPECT_THAT(Only(journal, "Start"), ElementsAre("panel.Start")) << "the child was destroyed before its Start";
    // The acting component is itself untouched and still gets its update in the same step.
    EXPECT_EQ(recorder->updates, 1);
}

TEST_F(SceneTest, InstantiatePlacesAnAwokenCopyAndLeavesTheTemplateAlone)
{
    GameObject* list = scene.CreateRoot("List");
    // With Header already at index 0, index 1 below shows that the copy was put last.
    list->CreateChild("Header");
    GameObject itemTemplate("Item");
    itemTemplate.localPosition = {0, -40, 0};
    Record(&itemTemplate, "item");
    GameObject hiddenTemplate("HiddenItem");
    Record(&hiddenTemplate, "hiddenItem");
    hiddenTemplate.SetActive(false);

    GameObject* item = scene.Instantiate(itemTemplate, list);
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(item->GetSiblingIndex(), 1) << "placed last";
    EXPECT_EQ(item->localPosition, (Vec3{0, -40, 0}));
    EXPECT_TRUE(item->GetComponent<HookRecorder>()->awoken);
    // Waking the copy must not mark the template, or later copies could start out as awoken.
    EXPECT_FALSE(itemTemplate.GetComponent<HookRecorder>()->awoken);
    EXPECT_THAT(Take(), ElementsAre("item.Awake", "item.OnEnable"));

    // With no parent given, the copy becomes a top-level object, added after the existing ones.
    GameObject* top = scene.Instantiate(itemTemplate, nullptr);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_EQ(scene.roots().back().get(), top);

    GameObject* hiddenCopy = scene.Instantiate(hiddenTemplate, list);
    // The copy takes over the template's hidden state, so it is in the scene but asleep until
    // shown.
    EXPECT_FALSE(hiddenCopy->GetComponent<HookRecorder>()->awoken);
    Take();
    hiddenCopy->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("hiddenItem.Awake", "hiddenItem.OnEnable"));
}

TEST_F(SceneTest, FindObjectOfTypeTakesTheFirstShownLiveOneInCreationOrder)
{
    GameObject* hiddenPanel = scene.CreateRoot("HiddenPanel");
    // Created first, so it would be the answer below if hidden objects counted.
    auto* hiddenText = hiddenPanel->AddComponent<Text>();
    hiddenPanel->SetActive(false);
    GameObject outside("Outside");
    outside.AddComponent<Text>();
    GameObject* doomed = scene.CreateRoot("Doomed");
    doomed->AddComponent<Text>();
    GameObject* shown = scene.CreateRoot("Shown");
    auto* shownText = shown->CreateChild("Label")->AddComponent<Text>();

    // No step follows, so the destroyed object is still in memory and the search has to pass it
    // over.
    scene.Destroy(doomed);
    EXPECT_EQ(scene.FindObjectOfType<Text>(), shownText);
    EXPECT_EQ(scene.FindObjectOfType<Image>(), nullptr);

    hiddenPanel->SetActive(true);
    // Showing it late does not put it at the back: the earliest created component wins again.
    EXPECT_EQ(scene.FindObjectOfType<Text>(), hiddenText);
}

TEST_F(SceneTest, FindShownObjectsSkipsHiddenSubtrees)
{
    GameObject* a = scene.CreateRoot("A");
    GameObject* first = a->CreateChild("Coin");
    GameObject* hidden = a->CreateChild("Hidden");
    // This Coin's own flag is on, and it is hidden through its parent. The last Coin of A is
    // hidden by its own flag, so both ways are covered.
    hidden->CreateChild("Coin");
    hidden->SetActive(false);
    GameObject* second = scene.CreateRoot("B")->CreateChild("Coin");
    a->CreateChild("Coin")->SetActive(false);

    // Two of the four Coins remain, in tree order, with A's before B's.
    EXPECT_THAT(scene.FindShownObjects("Coin"), ElementsAre(first, second));
    EXPECT_THAT(scene.FindShownObjects("Nothing"), IsEmpty());
}

} // namespace
} // namespace Rillway::Testing
