#pragma once
// An event loop that times what its timers and posted tasks do: the work of a watch that wakes
// on a timer, without the waits between its wakes.
#include <chrono>
#include <functional>
#include <memory>

#include "platform/EventLoop.h"

namespace gi::bench {

class TimedLoop final : public platform::EventLoop {
public:
    explicit TimedLoop(platform::EventLoop& real) : real_(real) {}

    // Wall-clock seconds spent in the timers' ticks and the posted tasks since the last Reset.
    double BusySeconds() const { return *busy_; }
    void Reset() { *busy_ = 0; }

    platform::Millis Now() const override { return real_.Now(); }
    float SecondsSinceMidnight() const override { return real_.SecondsSinceMidnight(); }
    platform::WallTime WallClock() const override { return real_.WallClock(); }
    void DoEvents() override { real_.DoEvents(); }
    void RunUntil(platform::Millis deadline) override { real_.RunUntil(deadline); }
    platform::TimerId StartTimer(platform::Millis interval, std::function<void()> tick) override {
        return real_.StartTimer(interval, Timed(std::move(tick)));
    }
    void StopTimer(platform::TimerId id) override { real_.StopTimer(id); }
    void Post(std::function<void()> task) override { real_.Post(Timed(std::move(task))); }
    void Quit(int exitCode) override { real_.Quit(exitCode); }
    bool Quitting() const override { return real_.Quitting(); }
    int Run() override { return real_.Run(); }

private:
    // A task run inside another (a nested wait) is counted once, in the outer one.
    std::function<void()> Timed(std::function<void()> work) {
        return [busy = busy_, depth = depth_, work = std::move(work)] {
            if ((*depth)++ > 0) {
                work();
                --*depth;
                return;
            }
            const auto start = std::chrono::steady_clock::now();
            work();
            *busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            --*depth;
        };
    }

    platform::EventLoop& real_;
    std::shared_ptr<double> busy_ = std::make_shared<double>(0);
    std::shared_ptr<int> depth_ = std::make_shared<int>(0);
};

}  // namespace gi::bench
