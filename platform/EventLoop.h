#pragma once
#include <cstdint>
#include <functional>

namespace gi::platform {

using Millis = std::int64_t;
using TimerId = std::uint64_t;

// The calendar time now: seconds since 1970-01-01 00:00 UTC, and how far the user's local time
// is ahead of UTC at this moment (daylight saving included), in minutes.
struct WallTime {
    std::int64_t utcSeconds = 0;
    std::int32_t utcOffsetMinutes = 0;
};

// The one user-interface thread's event loop. Every wait of the program (Pause, the instant-
// message waits, the slide) is RunUntil or DoEvents, so any handler can run inside another's
// wait, as on the real platform. The simulation runs it on a virtual clock.
class EventLoop {
public:
    virtual ~EventLoop() = default;

    // A monotonic clock in milliseconds; never goes back, not even at midnight.
    virtual Millis Now() const = 0;
    // The time of day in seconds since midnight, in single precision, restarting at midnight.
    virtual float SecondsSinceMidnight() const = 0;
    // The date and time now, for what a person reads later ("when did that happen").
    virtual WallTime WallClock() const = 0;

    // Process every event that is pending now, then return.
    virtual void DoEvents() = 0;
    // Process events until the monotonic clock reaches `deadline`, sleeping between them.
    virtual void RunUntil(Millis deadline) = 0;

    // A periodic timer: `tick` runs every `interval` ms, first `interval` ms from now.
    virtual TimerId StartTimer(Millis interval, std::function<void()> tick) = 0;
    virtual void StopTimer(TimerId id) = 0;

    // Run `task` on the loop as soon as it processes events.
    virtual void Post(std::function<void()> task) = 0;

    // Ends the program: every wait returns and no timer fires again.
    virtual void Quit(int exitCode) = 0;
    virtual bool Quitting() const = 0;
    // The main loop: processes events until Quit; returns the exit code.
    virtual int Run() = 0;
};

}  // namespace gi::platform
