// A game's context: current while it lives, its parts its own, and no frame loop without one.
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Rillway {
namespace {

// Checks that constructing a GameContext makes it current, that its end brings back the previous
// one with clock and parts untouched, and that without a game tweens have no effect and a
// FrameLoop cannot be built.
struct Counter {
    int value = 0;
};

TEST(GameContextTest, AnInnerGameIsCurrentUntilItEndsAndKeepsItsOwnParts)
{
    // The test starts from no current game, so an earlier one must not leave its game alive.
    EXPECT_EQ(GameContext::Current(), nullptr);
    GameContext outer;
    outer.Part<Counter>().value = 3;
    outer.m_time = 2;
    {
        GameContext inner;
        EXPECT_EQ(GameContext::Current(), &inner);
        EXPECT_EQ(Time::time(), 0) << "a new game's clock starts at 0";
        EXPECT_EQ(inner.Part<Counter>().value, 0) << "a new game starts with fresh parts";
        ++inner.Part<Counter>().value;
        EXPECT_EQ(inner.Part<Counter>().value, 1) << "made once, then kept";
    }
    EXPECT_EQ(GameContext::Current(), &outer);
    EXPECT_EQ(Time::time(), 2);
    // The inner game counted in a Counter of its own, so this one still holds 3.
    EXPECT_EQ(outer.Part<Counter>().value, 3);
}

TEST(GameContextTest, WithoutAGameTweensDoNothingAndNoFrameLoopIsMade)
{
    Scene scene;
    GameObject* object = scene.CreateRoot("o");
    Tweens::Move(object, {5, 0, 0}, 1);
    EXPECT_FALSE(Tweens::IsTweening(object));
    EXPECT_EQ(object->localPosition.x, 0);
    EXPECT_THROW(FrameLoop{scene}, std::logic_error);
}

} // namespace
} // namespace Rillway
