#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host/Pause.h"
#include "platform/CivilDate.h"
#include "platform/win32/Win32EventLoop.h"

using namespace gi;

TEST(Win32EventLoop, TimersFireInsideAPauseWithoutBurningTheProcessor) {
    platform::win32::Win32EventLoop loop;
    int ticks = 0;
    const auto id = loop.StartTimer(50, [&] { ++ticks; });
    FILETIME c, e, k0, u0, k1, u1;
    ::GetProcessTimes(::GetCurrentProcess(), &c, &e, &k0, &u0);
    const auto before = loop.Now();
    host::Pause(loop, 2);
    const auto waited = loop.Now() - before;
    ::GetProcessTimes(::GetCurrentProcess(), &c, &e, &k1, &u1);
    loop.StopTimer(id);

    EXPECT_GE(waited, 1400);
    EXPECT_LE(waited, 2700);
    EXPECT_GE(ticks, 10);  // about one every 50 ms
    auto ms = [](FILETIME f) { return (static_cast<long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 10000; };
    const long long cpu = ms(k1) - ms(k0) + ms(u1) - ms(u0);
    EXPECT_LT(cpu, waited / 4) << "a wait must sleep, not spin";
}

TEST(Win32EventLoop, PostedTasksRunInOrderAndQuitEndsWaits) {
    platform::win32::Win32EventLoop loop;
    std::string order;
    loop.Post([&] { order += "a"; });
    loop.Post([&] {
        order += "b";
        loop.Quit(7);
    });
    loop.Post([&] { order += "c"; });
    // The 5000 ms is only an upper limit, as the quit in the second task ends the wait with c
    // still queued.
    loop.RunUntil(loop.Now() + 5000);
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(loop.Quitting());
}

TEST(Win32EventLoop, MessageFiltersSeeQueuedMessagesAndTakeOnlyWhatTheyAcceptUntilRemoved) {
    platform::win32::Win32EventLoop loop;
    constexpr UINT kTaken = WM_APP + 77;
    int taken = 0, seen = 0;
    // Returning false passes the message on, so this filter counts without changing what happens.
    const int counting = loop.AddMessageFilter([&](MSG&) {
        ++seen;
        return false;
    });
    const int taking = loop.AddMessageFilter([&](MSG& m) {
        if (m.message != kTaken) return false;
        ++taken;
        return true;
    });
    bool ran = false;
    loop.Post([&] { ran = true; });  // a message the filters pass on
    ::PostThreadMessageW(::GetCurrentThreadId(), kTaken, 0, 0);
    loop.DoEvents();
    EXPECT_TRUE(ran);
    EXPECT_EQ(taken, 1);
    // At least the task's message and kTaken; the thread may receive others.
    EXPECT_GE(seen, 2);
    loop.RemoveMessageFilter(taking);
    loop.RemoveMessageFilter(counting);
    ::PostThreadMessageW(::GetCurrentThreadId(), kTaken, 0, 0);
    loop.DoEvents();
    EXPECT_EQ(taken, 1);
}

// The wall clock is the system's: its UTC seconds and offset give the local time the system
// shows, to the minute.
TEST(Win32EventLoop, TheWallClockIsTheSystemsTimeAndOffset) {
    gi::platform::win32::Win32EventLoop loop;
    SYSTEMTIME local;
    ::GetLocalTime(&local);
    const auto wall = loop.WallClock();
    // With an offset of 60 minutes, 86399 becomes 89999, which is day 1 at 00:59.
    const std::int64_t seconds = wall.utcSeconds + std::int64_t{wall.utcOffsetMinutes} * 60;
    const std::int64_t day = gi::platform::FloorDiv(seconds, 86400);
    const auto date = gi::platform::CivilFromDays(day);
    const auto minuteOfDay = (seconds - day * 86400) / 60;
    // Adding 1440 keeps the difference positive across midnight: 0 against 1439 gives 1.
    const auto shownMinute = local.wHour * 60 + local.wMinute;
    // A minute may turn between the two readings.
    EXPECT_LE((minuteOfDay - shownMinute + 1440) % 1440, 1) << minuteOfDay << " vs " << shownMinute;
    // Across midnight the two readings can fall on different dates, so dates are compared only
    // within the same minute.
    if (minuteOfDay == shownMinute) {
        EXPECT_EQ(date.year, local.wYear);
        EXPECT_EQ(date.month, local.wMonth);
        EXPECT_EQ(date.day, local.wDay);
    }
    EXPECT_GT(wall.utcSeconds, 1'700'000'000);
}
