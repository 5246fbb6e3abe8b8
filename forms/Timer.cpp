#include "forms/Timer.h"

namespace gi::forms {

Timer::Timer(platform::EventLoop& loop, platform::Millis interval) : loop_(loop), interval_(interval) {}

Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    if (!enabled) {
        loop_.StopTimer(id_);
        id_ = 0;
        return;
    }
    id_ = loop_.StartTimer(interval_, [this] {
        if (on_timer) on_timer();
    });
}

void Timer::SetInterval(platform::Millis interval) {
    interval_ = interval;
    if (Enabled()) {
        SetEnabled(false);
        SetEnabled(true);
    }
}

}  // namespace gi::forms
