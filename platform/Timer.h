#pragma once
#include <functional>

#include "platform/EventLoop.h"

namespace gi::platform {

// A form's timer on the program's event loop. Enabling it starts a full interval anew;
// enabling it while it runs changes nothing.
//
// A tick that knows it has nothing to do for a while can put the timer to sleep: it stays
// enabled, but its next tick comes after the nap (or at once when woken) instead of after its
// interval. A 1 ms timer that mostly finds nothing to do then costs a few wake-ups a second
// instead of as many as the platform's timers allow.
class Timer {
public:
    Timer(EventLoop& loop, Millis interval);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Millis Interval() const { return interval_; }
    void SetInterval(Millis interval);

    // While enabled: the next tick comes `nap` ms from now, then the interval resumes.
    void Sleep(Millis nap);
    // Ends a sleep: ticks resume at the interval, the first one an interval from now.
    void Wake();
    bool Asleep() const { return asleep_; }

    std::function<void()> on_timer;

private:
    void Schedule(Millis first);
    void Stop();

    EventLoop& loop_;
    Millis interval_;
    TimerId id_ = 0;
    bool enabled_ = false;
    bool asleep_ = false;
};

}  // namespace gi::platform
