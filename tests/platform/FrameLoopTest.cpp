// The frame's steps: whom each reaches, in which order, as hooks change the scene under them.
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/Scene.h"

#include "HookRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Journals the hooks the frame loop calls on it and acts from inside them.
class Stepper : public ComponentOf<Stepper> {
public:
    Stepper(std::string tag, Journal* journal) : m_tag(std::move(tag)), m_journal(journal) {}
    // A copy keeps the tag, writes to the same journal and carries its own copy of react.
    Stepper(const Stepper&) = default;

    void Start() override { Note("Start"); }
    void Update(float /*dt*/) override { Note("Update"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // Runs after the hook has been written down, so whatever it sets off comes later in the
    // journal. May stay empty.
    std::function<void(const std::string& hook)> react;

private:
    void Note(const std::string& hook)
    {
        m_journal->push_back(m_tag + "." + hook);
        if (react)
            react(hook);
    }

    std::string m_tag;
    Journal* m_journal;
};

class FrameLoopTest : public testing::Test {
protected:
    Stepper* Add(GameObject* object, const std::string& tag) { return object->AddComponent<Stepper>(tag, &journal); }
    // Clears the journal before stepping, so the returned copy holds the hooks of this one frame.
    Journal Frame()
    {
        journal.clear();
        loop.Step(FrameLoop::kFrame);
        return journal;
    }

    Journal journal;
    // Must come before the loop: building a FrameLoop without a current game throws. Members are
    // destroyed in reverse order, so the loop and the scene end while the game and the journal
    // still exist.
    GameContext game;
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(FrameLoopTest, StepsReachComponentsInCreationOrderWhateverTheTreeOrder)
{
    GameObject* root = scene.CreateRoot("Root");
    GameObject* a = root->CreateChild("A");
    GameObject* b = root->CreateChild("B");
    // Components are made in the order b, root, a, which is neither the order of their objects nor
    // that of the tree.
    Add(b, "b");
    Add(root, "root");
    Add(a, "a");
    b->SetAsFirstSibling();
    a->SetAsFirstSibling();

    // The step runs in passes, Start before any Update, each in creation order. By the second
    // frame no Start is left to call.
    EXPECT_THAT(Frame(), ElementsAre("b.Start", "root.Start", "a.Start", "b.Update", "root.Update", "a.Update"));
    EXPECT_THAT(Frame(), ElementsAre("b.Update", "root.Update", "a.Update"));
    journal.clear();
    loop.Quit();
    EXPECT_THAT(journal, ElementsAre("b.Quit", "root.Quit", "a.Quit"));
}

// "first", "second" and "third" sit on One, Two and Three, made in that order;
// "first" acts from one of its hooks in the first frame only.
TEST_F(FrameLoopTest, HooksThatChangeTheSceneDuringAStepReachOnlyWhatTheStepStillHolds)
{
    struct Case {
        const char* what;
        bool thirdHidden;
        std::function<void(GameObject* root, const std::string& hook)> act;
        Journal firstFrame, secondFrame;
    };
    // The last case captures this by reference and the loop below refills it on each pass, so it
    // is declared ahead of the table.
    std::unique_ptr<GameObject> unplaced;
    const Case cases[] = {
        {"destroying a later one from Update", false,
         [&](GameObject* root, const std::string& hook) {
             // Three's Update is still due in this pass and is dropped along with the object.
             if (hook == "Update")
                 scene.Destroy(root->Find("Three"));
         },
         {"first.Start", "second.Start", "third.Start", "first.Update", "second.Update"},
         {"first.Update", "second.Update"}},
        {"destroying its own object from Update", false,
         [&](GameObject* root, const std::string& hook) {
             // The Update of "first" is already written down; removing its object must not make
             // the pass skip the second or the third.
             if (hook == "Update")
                 scene.Destroy(root->Find("One"));
         },
         {"first.Start", "second.Start", "third.Start", "first.Update", "second.Update", "third.Update"},
         {"second.Update", "third.Update"}},
        {"hiding a later one from Update", false,
         [&](GameObject* root, const std::string& hook) {
             if (hook == "Update")
                 root->Find("Three")->SetActive(false);
         },
         {"first.Start", "second.Start", "third.Start", "first.Update", "second.Update"},
         {"first.Update", "second.Update"}},
        {"showing a later one, never woken, from Start", true,
         [&](GameObject* root, const std::string& hook) {
             // Three's component existed before the frame, so once shown it gets both Start and
             // Update within it.
             if (hook == "Start")
                 root->Find("Three")->SetActive(true);
         },
         {"first.Start", "second.Start", "third.Start", "first.Update", "second.Update", "third.Update"},
         {"first.Update", "second.Update", "third.Update"}},
        {"adding a component from Start", false,
         [&](GameObject* root, const std::string& hook) {
             // The new component gets neither Start nor Update in the frame it is added; its Start
             // opens the next one.
             if (hook == "Start")
                 Add(root->Find("One"), "added");
         },
         {"first.Start", "second.Start", "third.Start", "first.Update", "second.Update", "third.Update"},
         {"added.Start", "first.Update", "second.Update", "third.Update", "added.Update"}},
        {"placing a tree made before the frame from Start", false,
         [&](GameObject* root, const std::string& hook) {
             // Made before the frame but placed during it, so it waits for the next frame like an
             // added component. It was made after "third", hence its place at the end of the
             // updates.
             if (hook == "Start")
                 root->AddChild(std::move(unplaced));
         },
         {"first.Start", "second.Start", "third.Start", "first.Update", "second.Update", "third.Update"},
         {"built.Start", "first.Update", "second.Update", "third.Update", "built.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = scene.CreateRoot("Root");
        Stepper* first = Add(root->CreateChild("One"), "first");
        Add(root->CreateChild("Two"), "second");
        GameObject* three = root->CreateChild("Three");
        // Set before the component is added, so that in the hidden case nothing has woken it when
        // the frame begins.
        three->SetActive(!c.thirdHidden);
        Add(three, "third");
        unplaced = std::make_unique<GameObject>("Built");
        Add(unplaced.get(), "built");
        bool acting = true;
        first->react = [&c, &acting, root](const std::string& hook) {
            if (acting)
                c.act(root, hook);
            // Stays true through Start and turns false after the first Update, so the second frame
            // runs undisturbed.
            acting = acting && hook != "Update";
        };

        EXPECT_THAT(Frame(), ElementsAreArray(c.firstFrame));
        EXPECT_THAT(Frame(), ElementsAreArray(c.secondFrame));
        // Removes this case's tree so that its components do not show up in the next case's
        // journals.
        scene.Destroy(root);
        Frame();
    }
}

TEST_F(FrameLoopTest, DestroyingMostOfTheSceneFromAnUpdateLeavesEachSurvivorOneUpdate)
{
    GameObject* root = scene.CreateRoot("Root");
    Stepper* first = Add(root->CreateChild("0"), "0");
    for (int i = 1; i < 12; ++i)
        Add(root->CreateChild(std::to_string(i)), std::to_string(i));
    // Uses up the Start calls, leaving only Updates in the frames checked below.
    Frame();
    bool acting = true;
    first->react = [&](const std::string& hook) {
        if (!acting || hook != "Update")
            return;
        for (int i = 2; i < 10; ++i)
            scene.Destroy(root->Find(std::to_string(i)));
        // The next frame calls this again, when the eight objects are no longer there to be found.
        acting = false;
    };

    // Eight of twelve objects go while the pass is still at the first; it must neither skip 1, 10
    // and 11 nor visit them twice.
    EXPECT_THAT(Frame(), ElementsAre("0.Update", "1.Update", "10.Update", "11.Update"));
    EXPECT_THAT(Frame(), ElementsAre("0.Update", "1.Update", "10.Update", "11.Update"));
}

} // namespace
} // namespace Rillway::Testing
