#include <gtest/gtest.h>

#include <string>

#include "platform/Timer.h"
#include "platform/sim/SimEventLoop.h"

using gi::platform::Timer;
using gi::platform::sim::SimEventLoop;

TEST(FormsTimer, EnablingStartsAFullIntervalAndEnablingAgainChangesNothing) {
    SimEventLoop loop;
    Timer t(loop, 100);
    std::string ticks;
    t.on_timer = [&] { ticks += std::to_string(loop.Now()) + " "; };
    t.SetEnabled(true);
    loop.Advance(50);
    t.SetEnabled(true);
    loop.Advance(200);
    t.SetEnabled(false);
    t.SetEnabled(true);  // a full interval anew from 250
    loop.Advance(150);
    EXPECT_EQ(ticks, "100 200 350 ");
}

TEST(FormsTimer, ANapDelaysTheNextTickThenTheIntervalResumes) {
    SimEventLoop loop;
    Timer t(loop, 10);
    std::string ticks;
    t.on_timer = [&] {
        ticks += std::to_string(loop.Now()) + " ";
        if (loop.Now() == 20) t.Sleep(250);  // nothing to do: nap
    };
    t.SetEnabled(true);
    loop.Advance(300);
    EXPECT_EQ(ticks, "10 20 270 280 290 300 ");
    EXPECT_TRUE(t.Enabled());
}

TEST(FormsTimer, WakeEndsANapAndDisablingForgetsIt) {
    SimEventLoop loop;
    Timer t(loop, 10);
    int ticks = 0;
    t.on_timer = [&] { ++ticks; };
    t.SetEnabled(true);
    t.Sleep(1000);
    EXPECT_TRUE(t.Asleep());
    loop.Advance(100);
    EXPECT_EQ(ticks, 0);
    t.Wake();
    loop.Advance(30);
    EXPECT_EQ(ticks, 3);
    t.Sleep(1000);
    t.SetEnabled(false);
    EXPECT_FALSE(t.Asleep());
    t.Sleep(1000);  // not enabled: no effect
    loop.Advance(2000);
    EXPECT_EQ(ticks, 3);
}
