#include "platform/Timer.h"

namespace gi::platform {

Timer::Timer(EventLoop& loop, Millis interval) : loop_(loop), interval_(interval) {}

Timer::~Timer() { Stop(); }

void Timer::Stop() {
    if (id_ != 0) loop_.StopTimer(id_);
    id_ = 0;
}

void Timer::Schedule(Millis first) {
    Stop();
    if (first == interval_) {
        id_ = loop_.StartTimer(interval_, [this] {
            if (on_timer) on_timer();
        });
        return;
    }
    // A nap: one tick after `first`, then the usual interval.
    id_ = loop_.StartTimer(first, [this] {
        asleep_ = false;
        Schedule(interval_);
        if (on_timer) on_timer();
    });
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    asleep_ = false;
    if (enabled) Schedule(interval_);
    else Stop();
}

void Timer::SetInterval(Millis interval) {
    interval_ = interval;
    if (enabled_) {
        asleep_ = false;
        Schedule(interval_);
    }
}

void Timer::Sleep(Millis nap) {
    if (!enabled_ || nap <= interval_) return;
    asleep_ = true;
    Schedule(nap);
}

void Timer::Wake() {
    if (!enabled_ || !asleep_) return;
    asleep_ = false;
    Schedule(interval_);
}

}  // namespace gi::platform
