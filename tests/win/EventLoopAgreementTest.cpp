#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/sim/SimEventLoop.h"
#include "platform/win32/Win32EventLoop.h"

using namespace gi;
using platform::EventLoop;
using platform::Millis;

namespace {

// A case gets the loop and a way to keep it busy: time that passes inside a handler without
// any event being processed (a blocking call). It answers with the order of what ran, as a
// short text; never with times, which the real clock cannot promise.
using Busy = std::function<void(Millis)>;
using Scenario = std::function<std::string(EventLoop&, const Busy&)>;

// Whatever a case leaves in the thread's queue (a quit, a stray message) must not reach the next.
void DrainThreadQueue() {
    MSG m;
    // The null window covers both thread messages and those of every window of this thread. They
    // are removed without being dispatched, so no handler runs here.
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
}

std::string OnSimulation(const Scenario& s) {
    platform::sim::SimEventLoop loop;
    return s(loop, [&](Millis ms) { loop.Spend(ms); });
}

std::string OnPlatform(const Scenario& s) {
    DrainThreadQueue();
    std::string order;
    {
        // The inner block destroys the loop before the second drain, which then also takes
        // anything left in the queue by then.
        platform::win32::Win32EventLoop loop;
        order = s(loop, [](Millis ms) { ::Sleep(static_cast<DWORD>(ms)); });
    }
    DrainThreadQueue();
    return order;
}

// The real clock is shared with a busy machine: a case whose margins were eaten by a stall
// gets two more runs, and the platform must answer as the simulation does in one of them.
void ExpectAgreement(const char* name, const Scenario& s) {
    const std::string sim = OnSimulation(s);
    std::string real;
    // The simulation's single answer is the fixed measure. If no run matches it, the last platform
    // answer is the one reported.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        real = OnPlatform(s);
        if (real == sim) {
            if (attempt > 1) std::printf("%s: the platform agreed on run %d\n", name, attempt);
            break;
        }
    }
    EXPECT_EQ(sim, real) << name;
}

}  // namespace

TEST(EventLoopAgreement, TimersAndPostsRunInThePlatformsOrder) {
    ExpectAgreement("two timers", [](EventLoop& loop, const Busy&) {
        std::string order;
        const auto a = loop.StartTimer(100, [&] { order += "a"; });
        const auto b = loop.StartTimer(250, [&] { order += "b"; });
        // Ending at 460 leaves 60 ms after a's fourth tick and 40 ms before its fifth, so small
        // delays do not change "aabaa".
        loop.RunUntil(loop.Now() + 460);  // a100 a200 b250 a300 a400
        loop.StopTimer(a);
        loop.StopTimer(b);
        return order;
    });
    ExpectAgreement("posts before a due timer", [](EventLoop& loop, const Busy& busy) {
        std::string order;
        const auto t = loop.StartTimer(30, [&] { order += "t"; });
        // The 30 ms timer is overdue before either task is posted, so only the loop's own priority
        // can put the tasks first: "12t".
        busy(90);
        loop.Post([&] { order += "1"; });
        loop.Post([&] { order += "2"; });
        loop.DoEvents();
        loop.StopTimer(t);
        return order;
    });
    ExpectAgreement("a timer that fell behind ticks once", [](EventLoop& loop, const Busy& busy) {
        std::string order;
        const auto t = loop.StartTimer(40, [&] { order += "t"; });
        // 230 ms spans five periods of 40 ms. One tick for all of them shows as a single t before
        // the bar, while catching up would show several.
        busy(230);
        loop.DoEvents();
        order += "|";
        loop.DoEvents();
        loop.StopTimer(t);
        return order;
    });
    ExpectAgreement("a post from a post runs in the same DoEvents", [](EventLoop& loop, const Busy&) {
        std::string order;
        // The task for 3 is posted while 2 is already waiting, so it runs behind it: "123".
        loop.Post([&] {
            order += "1";
            loop.Post([&] { order += "3"; });
        });
        loop.Post([&] { order += "2"; });
        loop.DoEvents();
        return order;
    });
    ExpectAgreement("DoEvents does not wait for a timer", [](EventLoop& loop, const Busy&) {
        std::string order;
        const auto t = loop.StartTimer(200, [&] { order += "t"; });
        loop.DoEvents();
        loop.StopTimer(t);
        return order + "|";
    });
    ExpectAgreement("a wait that is already over runs what is pending", [](EventLoop& loop, const Busy&) {
        std::string order;
        loop.Post([&] { order += "p"; });
        loop.RunUntil(loop.Now() - 10);
        return order;
    });
}

TEST(EventLoopAgreement, TimersStartedAndStoppedFromTicks) {
    ExpectAgreement("no timer runs more often than every 10 ms", [](EventLoop& loop, const Busy&) {
        int fast = 0;
        std::string order;
        const auto a = loop.StartTimer(1, [&] { ++fast; });
        // At one tick per 10 ms, 300 ms hold about 30, against some 300 for a true 1 ms timer.
        // Counts from 20 to 40 become the same words, so the loops may differ by a few ticks and
        // still agree; a count outside that range appears as its number.
        const auto b = loop.StartTimer(300, [&] { order += "b after " + (fast >= 20 && fast <= 40 ? std::string("about 30") : std::to_string(fast)); });
        loop.RunUntil(loop.Now() + 350);
        loop.StopTimer(a);
        loop.StopTimer(b);
        return order;
    });
    ExpectAgreement("a tick stops its own timer", [](EventLoop& loop, const Busy&) {
        std::string order;
        int ticks = 0;
        // Declared before the timer starts because the tick captures it by reference and needs the
        // id that StartTimer has yet to return.
        platform::TimerId id = 0;
        id = loop.StartTimer(30, [&] {
            order += "t";
            // The third tick comes at about 90 ms, so a timer that went on would add more than
            // "ttt" by 250 ms.
            if (++ticks == 3) loop.StopTimer(id);
        });
        loop.RunUntil(loop.Now() + 250);
        loop.StopTimer(id);
        return order;
    });
    ExpectAgreement("a tick stops a timer that is also due", [](EventLoop& loop, const Busy& busy) {
        std::string order;
        platform::TimerId b = 0;
        const auto a = loop.StartTimer(50, [&] {
            order += "a";
            loop.StopTimer(b);
        });
        b = loop.StartTimer(50, [&] { order += "b"; });
        // After 120 ms both 50 ms timers are overdue before the loop gets to run either. When a
        // goes first, b is stopped although already due, and no b may follow.
        busy(120);
        loop.DoEvents();
        loop.StopTimer(a);
        return order;
    });
    ExpectAgreement("a tick starts a timer", [](EventLoop& loop, const Busy&) {
        std::string order;
        platform::TimerId b = 0;
        const auto a = loop.StartTimer(200, [&] {
            order += "a";
            // a ticks at 200 and again at 400; the check keeps the second tick from starting
            // another timer. The order is "abbba".
            if (b == 0) b = loop.StartTimer(60, [&] { order += "b"; });
        });
        loop.RunUntil(loop.Now() + 420);  // a200 b260 b320 b380
        loop.StopTimer(a);
        loop.StopTimer(b);
        return order;
    });
}

TEST(EventLoopAgreement, NestedWaitsAndQuit) {
    ExpectAgreement("a tick waits inside itself", [](EventLoop& loop, const Busy&) {
        std::string order;
        int ticks = 0;
        const auto t = loop.StartTimer(100, [&] {
            order += "t";
            if (++ticks == 1) {
                order += "(";
                // The nested wait ends at about 350, after two inner ticks, which gives "t(tt)t"
                // in all.
                loop.RunUntil(loop.Now() + 250);  // the same timer ticks inside: 200, 300
                order += ")";
            }
        });
        loop.RunUntil(loop.Now() + 470);  // and once more at 400
        loop.StopTimer(t);
        return order;
    });
    ExpectAgreement("a post from a nested wait", [](EventLoop& loop, const Busy&) {
        std::string order;
        loop.Post([&] {
            order += "a(";
            loop.Post([&] { order += "b"; });
            // c was queued before b, and the nested wait runs both before the first task goes on:
            // "a(cb)".
            loop.RunUntil(loop.Now() + 60);
            order += ")";
        });
        loop.Post([&] { order += "c"; });
        loop.RunUntil(loop.Now() + 120);
        return order;
    });
    ExpectAgreement("quit inside a nested wait", [](EventLoop& loop, const Busy&) {
        std::string order;
        const Millis start = loop.Now();
        const auto t = loop.StartTimer(100, [&] {
            order += "t";
            // True only in the first tick. The second comes inside the nested wait, when the text
            // is already "t(t", and it is the one that quits.
            if (order == "t") {
                order += "(";
                loop.RunUntil(loop.Now() + 1000);
                order += ")";
            } else {
                order += "q";
                loop.Quit(7);
                // Posted after the quit, to show whether such a task still runs.
                loop.Post([&] { order += "late"; });
            }
        });
        loop.RunUntil(start + 3000);
        // The quit comes at about 200 ms and the nested wait alone would end at about 1100, so
        // less than 1500 means the outer wait of 3000 was cut short. The time enters the text only
        // as a word.
        order += loop.Now() - start < 1500 ? " early" : " late";
        order += loop.Quitting() ? " quitting" : "";
        // These calls come after the quit, so the text also records what a loop that has quit
        // still runs and what Run returns.
        loop.DoEvents();
        loop.RunUntil(loop.Now() + 150);
        order += " run " + std::to_string(loop.Run());
        loop.StopTimer(t);
        return order;
    });
    ExpectAgreement("quit from a posted task", [](EventLoop& loop, const Busy&) {
        std::string order;
        loop.Post([&] { order += "a"; });
        loop.Post([&] {
            order += "q";
            loop.Quit(3);
        });
        // Both c and the timer would run within the 100 ms if the quit did not end the wait.
        loop.Post([&] { order += "c"; });
        const auto t = loop.StartTimer(10, [&] { order += "t"; });
        loop.RunUntil(loop.Now() + 100);
        loop.StopTimer(t);
        return order;
    });
}
