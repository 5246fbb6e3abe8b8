#pragma once
#include <functional>

#include "hostkit/platform/EventLoop.h"

namespace gi::forms {

// A form's timer on the program's event loop. Enabling it starts a full interval anew;
// enabling it while it runs changes nothing.
class Timer {
public:
    Timer(platform::EventLoop& loop, platform::Millis interval);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return id_ != 0; }
    void SetEnabled(bool enabled);
    platform::Millis Interval() const { return interval_; }
    void SetInterval(platform::Millis interval);

    std::function<void()> on_timer;

private:
    platform::EventLoop& loop_;
    platform::Millis interval_;
    platform::TimerId id_ = 0;
};

}  // namespace gi::forms
