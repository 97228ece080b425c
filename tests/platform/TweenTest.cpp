// Tweens: reaching the target, completion, the short way round, replacement and dropped targets.
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

#include "PrintValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Drives tweens through a frame loop and a scene, then reads the piece's position, scale or angle
// halfway and at the end. Completions made by Note append their names to one shared list, so a
// test can check which tweens completed, how often and in what order. A test starts a tween, steps
// a number of frames and compares both the value and that list. Loops over several cases empty the
// list between cases. The angle helper brings turns that pass below 0 or above 360 into one range
// for comparison.
float Wrapped(float degrees)
{
    // fmod keeps the sign of its first argument, so -45 stays -45 here and needs the 360 added
    // below to become 315, while 360 becomes 0.
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360 : a;
}

class TweenTest : public testing::Test {
protected:
    // Time moves by fixed steps and not by the clock, so 15 frames are half of a 0.5 s tween on
    // any machine.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            loop.Step(FrameLoop::kFrame);
    }
    // The returned callback holds its own copy of the name but writes through the fixture, so it
    // must not be called after the test ends.
    std::function<void()> Note(std::string what)
    {
        return [this, what] { done.push_back(what); };
    }

    GameContext game;
    Scene scene;
    // The loop is built on the scene, and the piece below is created in it, so the scene has to be
    // declared before both.
    FrameLoop loop{scene};
    GameObject* piece = scene.CreateRoot("Piece");
    std::vector<std::string> done;
};

TEST_F(TweenTest, EachKindPassesHalfwayAndEndsOnTheTargetWithOneCompletion)
{
    struct Case {
        const char* kind;
        std::function<void(GameObject*, std::function<void()>)> start;
        // Returning a reference lets one accessor both set the starting value and read the result.
        std::function<Vec3&(GameObject*)> value;
        Vec3 from, halfway, to;
    };
    // Values that float arithmetic does not land on by accident.
    const std::vector<Case> cases = {
        {"move", [](GameObject* o, auto f) { Tweens::Move(o, {0.7f, -40.3f, 0}, 0.5f, f); },
         [](GameObject* o) -> Vec3& { return o->localPosition; }, {0.1f, 0.3f, 0}, {0.4f, -20, 0},
         {0.7f, -40.3f, 0}},
        {"scale", [](GameObject* o, auto f) { Tweens::Scale(o, {3.3f, 0.1f, 1}, 0.5f, f); },
         [](GameObject* o) -> Vec3& { return o->localScale; }, {1.1f, 0.7f, 1}, {2.2f, 0.4f, 1},
         {3.3f, 0.1f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject* o = scene.CreateRoot(c.kind);
        // The start is set before the tween begins, because halfway is measured from it: x from
        // 0.1 to 0.7 passes 0.4, and y from 0.3 to -40.3 passes -20.
        c.value(o) = c.from;
        c.start(o, Note(c.kind));
        EXPECT_EQ(c.value(o), c.from) << "nothing moves before the first frame";
        EXPECT_TRUE(Tweens::IsTweening(o));

        Frames(15);
        Vec3 v = c.value(o);
        EXPECT_NEAR(v.x, c.halfway.x, 1e-3);
        EXPECT_NEAR(v.y, c.halfway.y, 1e-3);
        EXPECT_TRUE(done.empty());

        // With the 15 before, this makes 35 frames, past the 30 that 0.5 s takes.
        Frames(20);
        // Exact equality holds only if the last step sets the target itself and does not leave a
        // sum of rounded steps.
        EXPECT_EQ(c.value(o), c.to);
        EXPECT_FALSE(Tweens::IsTweening(o));
        // Further frames would show a completion that fires again after the end.
        Frames(5);
        EXPECT_THAT(done, ElementsAre(c.kind));
        done.clear();
    }
}

TEST_F(TweenTest, RotateByTurnsTheWholeAngleAskedFor)
{
    // 540.7 is more than one full turn, so a turn reduced to 180.7 would fail both the halfway and
    // the final check.
    piece->angle = 10.3f;
    Tweens::RotateBy(piece, 540.7f, 0.5f, Note("turned"));
    Frames(15);
    EXPECT_NEAR(piece->angle, 10.3f + 270.35f, 1e-3) << "half of the long way round";
    Frames(20);
    EXPECT_EQ(piece->angle, 10.3f + 540.7f);
    EXPECT_THAT(done, ElementsAre("turned"));
}

TEST_F(TweenTest, RotateToTurnsTheShorterWayAndEndsOnTheAskedAngle)
{
    struct Case {
        float from, to;
        float halfway; // wrapped to [0, 360)
    };
    // From 350 to 10 the short way is +20, through 360, which wraps to 0. From 0 to 270 it is -90,
    // through -45, which wraps to 315. The last two pairs are the same direction already, yet
    // still run and complete once.
    const Case cases[] = {
        {350, 10, 0},   {10, 350, 0},  {0, 270, 315}, {270, 0, 315},
        {720, 90, 45},  {0, -90, 315}, {90, 90, 90},  {-180, 180, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        piece->angle = c.from;
        Tweens::RotateTo(piece, c.to, 0.5f, Note("turned"));
        Frames(15);
        EXPECT_NEAR(Wrapped(piece->angle), c.halfway, 1e-3);
        Frames(20);
        // The end is the number asked for and not an equal direction: 720 to 90 ends on 90, though
        // the short way from 720 leads to 810.
        EXPECT_EQ(piece->angle, c.to);
        EXPECT_THAT(done, ElementsAre("turned"));
        done.clear();
    }
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne)
{
    Tweens::Move(piece, {100, 0, 0}, 1.0f, Note("first move"));
    Tweens::Scale(piece, {2, 2, 1}, 1.0f, Note("scale"));
    Frames(30);
    // Half of the 1 s move has run, so the piece is at x 50 when the replacement takes over.
    Tweens::Move(piece, {0, 200, 0}, 0.25f, Note("second move"));
    EXPECT_NEAR(piece->localPosition.x, 50, 1e-3) << "the second move starts where the first one was";

    // The second move needs 15 frames: 13 leave it unfinished and the next 3 carry it past its
    // end.
    Frames(13);
    EXPECT_THAT(done, ElementsAre());
    Frames(3);
    EXPECT_THAT(done, ElementsAre("second move")) << "the first move never completes";
    EXPECT_EQ(piece->localPosition, (Vec3{0, 200, 0}));

    // This brings the total to 76 frames, past the 60 at which both the scale and the replaced
    // move would have ended.
    Frames(30);
    EXPECT_THAT(done, ElementsAre("second move", "scale")) << "another kind runs on";
    EXPECT_EQ(piece->localScale, (Vec3{2, 2, 1}));
    EXPECT_EQ(piece->localPosition, (Vec3{0, 200, 0}));
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOfTheSameKind)
{
    Tweens::Move(piece, {10, 0, 0}, 0.1f, [this] {
        done.push_back("there");
        // The new tween starts while the finished one is still calling back, so clearing away the
        // old one must not take the new one with it.
        Tweens::Move(piece, {0, 0, 0}, 0.1f, Note("back"));
    });
    Frames(30);
    EXPECT_THAT(done, ElementsAre("there", "back"));
    EXPECT_EQ(piece->localPosition, (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, AZeroDurationAppliesAndCompletesAtOnce)
{
    Tweens::Move(piece, {5, 6, 0}, 0, Note("moved"));
    Tweens::RotateTo(piece, 450, 0, Note("turned"));
    // No frame has been stepped, so the values and completions come from the calls themselves. The
    // angle stays 450 and is not wrapped to 90.
    EXPECT_EQ(piece->localPosition, (Vec3{5, 6, 0}));
    EXPECT_EQ(piece->angle, 450);
    EXPECT_THAT(done, ElementsAre("moved", "turned"));
    EXPECT_FALSE(Tweens::IsTweening(piece));
}

TEST_F(TweenTest, ADestroyedTargetIsDroppedWithoutItsCompletion)
{
    GameObject* other = scene.CreateRoot("Other");
    Tweens::Move(piece, {100, 0, 0}, 0.5f, Note("piece"));
    Tweens::RotateBy(piece, 90, 0.5f, Note("piece turn"));
    Tweens::Move(other, {100, 0, 0}, 0.5f, Note("other"));
    Frames(5);
    scene.Destroy(piece);
    Frames(60); // the piece's memory is freed at the end of the first of these frames

    EXPECT_THAT(done, ElementsAre("other"));
    EXPECT_EQ(other->localPosition, (Vec3{100, 0, 0}));
    // A null target is accepted and its completion is never called, as for a destroyed one.
    Tweens::Move(nullptr, {1, 1, 1}, 0.5f, Note("nothing"));
    Frames(60);
    EXPECT_THAT(done, ElementsAre("other"));
}

} // namespace
} // namespace Rillway::Testing
