// Named timers: only the current one runs, and stopping answers its time.
#include "shell/TimerManager.h"
#include "support/GameFixture.h"

namespace Rillway::Testing {
namespace {

// Loading the game on a fresh profile already leaves a timer current, so the tests start their own
// before measuring.
class TimerManagerTest : public GameFixture {
protected:
    void SetUp() override { LoadGame(); }
    TimerManager& Timers() { return *TimerManager::Instance(); }
};

// Starting B takes over from A without stopping it: A keeps its 1.0 s and its running flag while B
// collects 0.5 s.
TEST_F(TimerManagerTest, OnlyTheCurrentTimerAdvancesAndStopAnswersIt)
{
    Timers().StartTimer("A");
    loop->Advance(1.0);
    Timers().StartTimer("B");
    loop->Advance(0.5);
    EXPECT_NEAR(Timers().StopTimer(), 0.5f, 1e-4); // B, the current one
    EXPECT_NEAR(Timers().Find("A")->f_CurTime, 1.0f, 1e-4);
    EXPECT_TRUE(Timers().Find("A")->b_Tricking); // left running, but not advanced
    loop->Advance(1.0);
    EXPECT_NEAR(Timers().Find("A")->f_CurTime, 1.0f, 1e-4);
    // With no current timer the answer is -1, and _rtTime keeps the last real result.
    EXPECT_EQ(Timers().StopTimer(), -1);
    EXPECT_NEAR(Timers()._rtTime, 0.5f, 1e-4);
}

// Had the second start carried on, the answer would be 2.25.
TEST_F(TimerManagerTest, StartingAgainRestartsFromZero)
{
    Timers().StartTimer("Level");
    loop->Advance(2.0);
    Timers().StartTimer("Level");
    loop->Advance(0.25);
    EXPECT_NEAR(Timers().StopTimer(), 0.25f, 1e-4);
}

TEST_F(TimerManagerTest, TimePassesOnlyThroughFrames)
{
    Timers().StartTimer("Still");
    EXPECT_EQ(Timers().Find("Still")->f_CurTime, 0.f);
    loop->Step(0.1f);
    EXPECT_NEAR(Timers().StopTimer(), 0.1f, 1e-6);
}

TEST_F(TimerManagerTest, FreshProfileTimesItsFirstPlayUntilQuit)
{
    // The load itself started this timer; the test never does.
    ASSERT_TRUE(Timers().HasCurrentTimer());
    loop->Advance(3.0);
    loop->Quit();
    EXPECT_FALSE(Timers().HasCurrentTimer());
    EXPECT_NEAR(Timers()._rtTime, 3.0f, 1e-3);
    EXPECT_NEAR(Timers().Find("Statistic1PlayTime")->f_CurTime, 3.0f, 1e-3);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(services.memoryPrefs.GetInt("Statistic1MaxLevel", -1), 0);
}

// Of the four one-second updates, the first and third reach a stopped timer and are ignored, which
// leaves 2. Restarting clears the time and leaves the timer running.
TEST(TimerTest, OwnOperationsStartStopContinueRestart)
{
    Timer t;
    t.UpdateTimer(1); // not running
    t.StartTimer();
    t.UpdateTimer(1);
    EXPECT_EQ(t.StopTimer(), 1.f);
    t.UpdateTimer(1);
    t.ContinueTimer();
    t.UpdateTimer(1);
    EXPECT_EQ(t.f_CurTime, 2.f);
    t.ReStartTimer();
    EXPECT_EQ(t.f_CurTime, 0.f);
    EXPECT_TRUE(t.b_Tricking);
}

} // namespace
} // namespace Rillway::Testing
