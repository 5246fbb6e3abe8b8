#include <gtest/gtest.h>

#include "host/Pause.h"
#include "platform/sim/SimEventLoop.h"

using gi::host::Pause;
using gi::host::RoundHalfEven;
using gi::platform::sim::SimEventLoop;

TEST(Pause, RoundsTheStartHalfToEven) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(100.5), 100);
    EXPECT_EQ(RoundHalfEven(101.5), 102);
    EXPECT_EQ(RoundHalfEven(0.8), 1);
}

TEST(Pause, EndsWhenTheClockReachesTheRoundedStartPlusSeconds) {
    struct Case {
        long long clockMs;
        int seconds;
        long long waitedMs;
    } cases[] = {
        {100300, 1, 700}, {100700, 1, 1300}, {100500, 1, 500}, {101500, 1, 1500},
        {100300, 0, 0},   {100700, 0, 300},  {100000, 3, 3000}, {100499, 1, 501},
    };
    for (const auto& c : cases) {
        SimEventLoop loop;
        loop.SetTimeOfDay(c.clockMs);
        const auto before = loop.Now();
        Pause(loop, c.seconds);
        EXPECT_EQ(loop.Now() - before, c.waitedMs) << "clock " << c.clockMs << " seconds " << c.seconds;
    }
}

TEST(Pause, AnOverWaitProcessesNoEvents) {
    SimEventLoop loop;
    loop.SetTimeOfDay(100300);
    int ran = 0;
    loop.Post([&] { ++ran; });
    Pause(loop, 0);
    EXPECT_EQ(ran, 0);
}

TEST(Pause, OtherEventsRunDuringTheWaitAndCanPauseThemselves) {
    SimEventLoop loop;
    loop.SetTimeOfDay(100000);
    std::string order;
    loop.StartTimer(400, [&] {
        order += "t" + std::to_string(loop.Now()) + " ";
        if (loop.Now() == 400) {
            Pause(loop, 1);  // a Pause inside a Pause
            order += "inner-done" + std::to_string(loop.Now()) + " ";
        }
    });
    Pause(loop, 2);
    order += "outer-done" + std::to_string(loop.Now());
    EXPECT_EQ(order, "t400 t800 inner-done1000 t1200 t1600 outer-done2000");
}

TEST(Pause, SpanningMidnightEndsAfterTheRequestedTime) {
    for (long long start : {86399700LL, 86399200LL, 86399999LL}) {
        SimEventLoop loop;
        loop.SetTimeOfDay(start);
        const auto before = loop.Now();
        Pause(loop, 3);
        const auto waited = loop.Now() - before;
        EXPECT_GE(waited, 2500) << start;
        EXPECT_LE(waited, 3500) << start;
    }
}
