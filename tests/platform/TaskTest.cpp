// Waiting tasks: which frame a wait ends on, nesting, and cancellation with the owner.
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/Scene.h"
#include "platform/Task.h"
#include "platform/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using Notes = std::vector<std::string>;

// Runs coroutine tasks on a real scene and frame loop and records their progress as notes stamped
// with the frame number, so comparing strings such as "waited@33" checks order and timing
// together. TaskHost is the component that owns the tasks; its onUpdate hook lets a test start one
// from inside a frame. The coroutines write through a pointer to the fixture's notes, and a
// FrameGuard held in a coroutine shows when its frame is freed. Time moves only when a test steps
// or advances the loop.
class TaskHost : public ComponentOf<TaskHost> {
public:
    void Update(float /*dt*/) override
    {
        // The hook is emptied before the call, so the callable runs from a temporary and may set
        // onUpdate again without destroying itself while it runs.
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
    }
    std::function<void()> onUpdate; // runs once, in the next Update
};

// Rounds instead of truncating, so a quotient that floating point leaves just under 15 still
// counts as frame 15.
int FrameNow() { return static_cast<int>(std::lround(Time::time() / FrameLoop::kFrame)); }

std::string At(const std::string& what) { return what + "@" + std::to_string(FrameNow()); }

// Notes when the coroutine frame that holds it is freed.
struct FrameGuard {
    Notes* notes;
    ~FrameGuard() { notes->push_back(At("freed")); }
};

Task ResumeAfter(float seconds, Notes* notes)
{
    co_await WaitForSeconds(seconds);
    notes->push_back(At("resumed"));
}

// The waits are taken by value so that they live in the coroutine's own frame. A reference to the
// caller's temporary would dangle once the task had suspended and the starting statement had
// ended.
Task WaitInTurn(std::vector<float> waits, Notes* notes)
{
    notes->push_back(At("begun"));
    for (float w : waits) {
        co_await WaitForSeconds(w);
        notes->push_back(At("waited"));
    }
}

class TaskTest : public testing::Test {
protected:
    TaskHost* NewHost(GameObject* parent = nullptr)
    {
        GameObject* object = parent ? parent->CreateChild("Host") : scene.CreateRoot("Host");
        return object->AddComponent<TaskHost>();
    }
    // Steps exactly one frame length at a time, so the count equals the growth of the number that
    // At appends.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            loop.Step(FrameLoop::kFrame);
    }

    // Members are destroyed in reverse order, so notes goes first, before the loop, the scene and
    // the game context. A task holding a FrameGuard must be freed before its test ends, or the
    // guard would write to a dead vector.
    GameContext game;
    Scene scene;
    FrameLoop loop{scene};
    Notes notes;
};

TEST_F(TaskTest, WaitForSecondsResumesOnTheFirstFrameAtOrAfterItsTime)
{
    // frames is how many frames after the start the task should resume: the wait divided by the
    // frame length, rounded up, and at least 1. For example, 0.02 s is 1.2 frames, so it resumes
    // on the second.
    struct Case {
        float seconds;
        int frames;
    };
    const Case cases[] = {
        {1.0f, 60}, {0.5f, 30}, {2.5f, 150}, {1.0f / 60, 1}, {0.25f, 15},
        {0.02f, 2}, // 1.2 frames
        {0.0f, 1},  // a zero wait still gives the frame up
        {-1.0f, 1},
    };
    // Started between frames, or from an Update, which runs before the frame's tasks.
    for (bool fromUpdate : {false, true})
        for (int startFrame : {0, 7})
            for (const Case& c : cases) {
                // No Update runs in frame 0, so there is nothing to start the task from.
                if (fromUpdate && startFrame == 0)
                    continue;
                SCOPED_TRACE(testing::Message() << c.seconds << " s from frame " << startFrame
                                                << (fromUpdate ? " in Update" : ""));
                // The scene is kept between cases, but the clock returns to zero so that the
                // expected numbers count from this case's start.
                game.m_time = 0;
                notes.clear();
                TaskHost* host = NewHost();
                auto start = [&, host] { host->StartTask(ResumeAfter(c.seconds, &notes)); };
                if (fromUpdate) {
                    // Six frames pass here and the hook fires in the seventh, so both branches
                    // start the task at frame 7. A zero wait begun in that Update must resume at
                    // frame 8, not later in frame 7.
                    Frames(startFrame - 1);
                    host->onUpdate = start;
                } else {
                    Frames(startFrame);
                    start();
                }
                // Stops at the first note. The limit exceeds the longest wait of 150 frames, so a
                // task that never resumes fails the comparison below instead of hanging the test.
                for (int i = 0; i < 200 && notes.empty(); ++i)
                    Frames(1);
                EXPECT_THAT(notes, ElementsAre("resumed@" + std::to_string(startFrame + c.frames)));
            }
}

TEST_F(TaskTest, RunsAtOnceUpToItsFirstWaitAndCountsLaterWaitsFromWhereItResumed)
{
    TaskHost* host = NewHost();
    Frames(3);
    host->StartTask(WaitInTurn({0.5f, 0.5f, 0, 0}, &notes));
    EXPECT_THAT(notes, ElementsAre("begun@3"));
    EXPECT_TRUE(host->HasTasks());

    // Each wait counts from the frame where the previous one ended: 3 + 30 = 33, then 63, and each
    // zero wait costs one more frame, giving 64 and 65.
    Frames(70);
    EXPECT_THAT(notes, ElementsAre("begun@3", "waited@33", "waited@63", "waited@64", "waited@65"));
    EXPECT_FALSE(host->HasTasks()) << "a finished task is dropped";
}

TEST_F(TaskTest, WaitsAdvanceWithFrameLoopAdvance)
{
    NewHost()->StartTask(ResumeAfter(1.5f, &notes));
    // One second is 60 frames, short of the 90 that the wait needs; the next half second brings
    // the remaining 30.
    loop.Advance(1.0);
    EXPECT_THAT(notes, ElementsAre());
    loop.Advance(0.5);
    EXPECT_THAT(notes, ElementsAre("resumed@90"));
}

Task StartsAnother(TaskHost* host, TaskHost* other, Notes* notes)
{
    notes->push_back(At("outer"));
    co_await WaitForSeconds(0);
    // Enough starts to make the owner's task list grow while this task runs.
    for (int i = 0; i < 8; ++i)
        host->StartTask(WaitInTurn({0}, notes));
    // A start on a different owner follows the same rule: the new task runs to its first wait at
    // once, but resumes no earlier than the next frame.
    other->StartTask(WaitInTurn({0}, notes));
    notes->push_back(At("outer continues"));
    co_await WaitForSeconds(1.0f / 60);
    notes->push_back(At("outer ends"));
}

TEST_F(TaskTest, ATaskMayStartTasksThatRunAtOnceAndResumeOnLaterFrames)
{
    TaskHost* host = NewHost();
    TaskHost* other = NewHost();
    host->StartTask(StartsAnother(host, other, &notes));
    Frames(1);

    Notes expected = {"outer@0"};
    for (int i = 0; i < 9; ++i)
        expected.push_back("begun@1");
    expected.push_back("outer continues@1");
    EXPECT_EQ(notes, expected) << "tasks started this frame do not resume in it";

    Frames(1);
    // Skips the 11 notes already checked: one "outer", nine "begun" and one "outer continues". The
    // order in which tasks resume within a frame is left open, hence the unordered match.
    EXPECT_THAT(std::vector<std::string>(notes.begin() + 11, notes.end()),
                testing::UnorderedElementsAre("outer ends@2", "waited@2", "waited@2", "waited@2", "waited@2",
                                              "waited@2", "waited@2", "waited@2", "waited@2", "waited@2"));
    EXPECT_FALSE(host->HasTasks());
    EXPECT_FALSE(other->HasTasks());
}

// A completed task notes "resumed" and then "freed"; a cancelled one notes only "freed", as its
// guard is destroyed with the suspended frame.
Task GuardedWait(Notes* notes)
{
    FrameGuard guard{notes};
    co_await WaitForSeconds(0.5f);
    notes->push_back(At("resumed"));
}

TEST_F(TaskTest, DestroyingTheOwnerOrAnAncestorCancelsItsTasks)
{
    GameObject* panel = scene.CreateRoot("Panel");
    TaskHost* own = NewHost(panel);
    TaskHost* nested = NewHost(panel->CreateChild("Inner"));
    own->StartTask(GuardedWait(&notes));
    nested->StartTask(GuardedWait(&notes));
    TaskHost* survivor = NewHost();
    survivor->StartTask(ResumeAfter(0.5f, &notes));
    Frames(10);

    // Destroy only takes effect at the end of the next frame stepped, so nothing is noted here and
    // both guards report frame 11. The later 60 frames pass frame 30, where the cancelled tasks
    // would have resumed and the survivor does.
    scene.Destroy(panel);
    EXPECT_THAT(notes, ElementsAre()) << "the task frames live until the frame ends";
    Frames(1);
    EXPECT_THAT(notes, ElementsAre("freed@11", "freed@11"));
    Frames(60);
    EXPECT_THAT(notes, ElementsAre("freed@11", "freed@11", "resumed@30"));
}

Task DestroysItsOwner(Scene* scene, GameObject* owner, float waitFirst, Notes* notes)
{
    FrameGuard guard{notes};
    if (waitFirst > 0)
        co_await WaitForSeconds(waitFirst);
    // The body keeps running after this call up to its next co_await, which is why "destroyed" is
    // still noted but "never" is not.
    scene->Destroy(owner);
    notes->push_back(At("destroyed"));
    co_await WaitForSeconds(0);
    notes->push_back(At("never"));
}

TEST_F(TaskTest, ATaskThatDestroysItsOwnObjectStopsAtItsNextWait)
{
    for (float waitFirst : {0.0f, 0.25f}) {
        SCOPED_TRACE(waitFirst > 0 ? "after a wait" : "as it starts");
        game.m_time = 0;
        notes.clear();
        TaskHost* host = NewHost();
        // A second task of the same owner, due in the same frame, must not run.
        host->StartTask(GuardedWait(&notes));
        host->StartTask(DestroysItsOwner(&scene, host->gameObject(), waitFirst, &notes));
        Frames(40);
        // With no first wait, the owner is destroyed inside StartTask at frame 0 and freed when
        // frame 1 ends. With 0.25 s, it is destroyed during frame 15 and freed at the end of that
        // same frame.
        int frame = waitFirst > 0 ? 15 : 0;
        std::string freedAt = "freed@" + std::to_string(waitFirst > 0 ? 15 : 1);
        EXPECT_THAT(notes, ElementsAre("destroyed@" + std::to_string(frame), freedAt, freedAt));
    }
}

Task StopsItsOwnersTasks(TaskHost* host, float waitFirst, Notes* notes)
{
    FrameGuard guard{notes};
    if (waitFirst > 0)
        co_await WaitForSeconds(waitFirst);
    // The calling task is among those stopped, yet its frame has to outlive this call because the
    // body is still running. No guard reports before "stopped" is noted.
    host->StopAllTasks();
    notes->push_back(At("stopped"));
    host->StartTask(ResumeAfter(0.25f, notes)); // started after the stop, so it runs on
    co_await WaitForSeconds(0);
    notes->push_back(At("never"));
}

TEST_F(TaskTest, ATaskMayStopAllTasksOfItsOwnerItselfIncluded)
{
    for (float waitFirst : {0.0f, 0.25f}) {
        SCOPED_TRACE(waitFirst > 0 ? "after a wait" : "as it starts");
        game.m_time = 0;
        notes.clear();
        TaskHost* host = NewHost();
        host->StartTask(GuardedWait(&notes));
        host->StartTask(StopsItsOwnersTasks(host, waitFirst, &notes));
        host->StartTask(GuardedWait(&notes));
        Frames(40);
        // After a wait, all three guarded tasks exist when the stop comes at frame 15, and the
        // replacement resumes 15 frames later. Without one, the stop happens before the third task
        // is started, so that task runs its full 30 frames.
        if (waitFirst > 0)
            EXPECT_THAT(notes, ElementsAre("stopped@15", "freed@15", "freed@15", "freed@15", "resumed@30"));
        else
            EXPECT_THAT(notes, ElementsAre("stopped@0", "freed@0", "freed@0", "resumed@15", "resumed@30", "freed@30"))
                << "a task started after the stop is not stopped by it";
    }
}

TEST_F(TaskTest, StopAllTasksAndDestroyedOwnersStartNothing)
{
    TaskHost* host = NewHost();
    host->StartTask(GuardedWait(&notes));
    // Called from outside any task, the stop frees the suspended frame at once, without a frame
    // being stepped.
    host->StopAllTasks();
    EXPECT_THAT(notes, ElementsAre("freed@0"));
    EXPECT_FALSE(host->HasTasks());

    scene.Destroy(host->gameObject());
    // The host can still be called because no frame has run since Destroy. WaitInTurn would note
    // "begun" immediately if it started, so the unchanged notes prove that it did not.
    host->StartTask(WaitInTurn({0}, &notes));
    EXPECT_THAT(notes, ElementsAre("freed@0")) << "a destroyed owner does not run new tasks";
    Frames(2);
}

} // namespace
} // namespace Rillway::Testing
