#include <gtest/gtest.h>

#include <string>

#include "platform/sim/SimEventLoop.h"

using gi::platform::sim::SimEventLoop;

TEST(SimEventLoop, TimersKeepTheirPhaseAndRunInOrder) {
    SimEventLoop loop;
    std::string order;
    loop.StartTimer(300, [&] { order += "a" + std::to_string(loop.Now()) + " "; });
    loop.StartTimer(200, [&] { order += "b" + std::to_string(loop.Now()) + " "; });
    loop.RunUntil(650);
    EXPECT_EQ(order, "b200 a300 b400 a600 b600 ");
    EXPECT_EQ(loop.Now(), 650);
}

TEST(SimEventLoop, NestedWaitsRunOtherEventsAndTheClockNeverGoesBack) {
    SimEventLoop loop;
    std::string order;
    loop.StartTimer(1000, [&] {
        order += "tick" + std::to_string(loop.Now()) + " ";
        if (loop.Now() == 1000) loop.RunUntil(2500);  // a handler waiting inside its own tick
    });
    loop.RunUntil(3100);
    EXPECT_EQ(order, "tick1000 tick2000 tick3000 ");
    EXPECT_EQ(loop.Now(), 3100);
}

TEST(SimEventLoop, StoppingATimerInsideItsTickStopsIt) {
    SimEventLoop loop;
    int ticks = 0;
    gi::platform::TimerId id = 0;
    id = loop.StartTimer(10, [&] {
        if (++ticks == 3) loop.StopTimer(id);
    });
    loop.RunUntil(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(loop.ActiveTimers(), 0u);
}

TEST(SimEventLoop, QuitEndsEveryWaitAndTimer) {
    SimEventLoop loop;
    int ticks = 0;
    loop.StartTimer(10, [&] {
        ++ticks;
        loop.Quit(3);
    });
    loop.RunUntil(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(loop.Quitting());
    EXPECT_EQ(loop.Run(), 3);
}

TEST(SimEventLoop, TimeOfDayWrapsAtMidnight) {
    SimEventLoop loop;
    loop.SetTimeOfDay(86399500);
    EXPECT_FLOAT_EQ(loop.SecondsSinceMidnight(), 86399.5f);
    loop.Advance(700);
    EXPECT_NEAR(loop.SecondsSinceMidnight(), 0.2f, 1e-3);
}

// The platform's order, held to the real loop by the Windows agreement tests.
TEST(SimEventLoop, PostsGoFirstAndATimerThatFellBehindTicksOnceInPhase) {
    SimEventLoop loop;
    std::string order;
    loop.StartTimer(40, [&] { order += "t" + std::to_string(loop.Now()) + " "; });
    loop.Spend(230);  // a handler blocked: the ticks at 40..200 are missed
    loop.Post([&] { order += "p "; });
    loop.DoEvents();
    loop.RunUntil(300);
    EXPECT_EQ(order, "p t230 t240 t280 ");
}

TEST(SimEventLoop, AWaitThatIsAlreadyOverStillRunsWhatIsPending) {
    SimEventLoop loop;
    loop.Advance(1000);
    int ran = 0;
    loop.Post([&] { ++ran; });
    loop.RunUntil(500);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(loop.Now(), 1000);
}
