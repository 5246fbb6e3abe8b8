#include "fault/checkers/ExitChecker.h"

namespace gi::testing::fault {

void ExitChecker::Check() {
    if (!s_.result.ok) return;
    auto& loop = s_.world.loop;
    auto& r = s_.result;
    s_.Counted();
    if (!loop.Quitting()) return s_.Fail("the program did not end on Exit");
    r.exited = true;
    if (loop.ActiveTimers() != 0) return s_.Fail(std::to_string(loop.ActiveTimers()) + " timers outlive Exit");
    const auto calls = r.windowCalls;
    const auto events = loop.EventsRun();
    const auto desktopCalls = s_.world.desktop.Calls();
    loop.RunUntil(loop.Now() + 3'600'000);
    loop.Run();
    if (loop.EventsRun() != events || s_.world.desktop.Calls() != desktopCalls || r.windowCalls != calls)
        s_.Fail("the program went on after Exit");
    lines_.Final();
}

}  // namespace gi::testing::fault
