#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/CivilDate.h"
#include "platform/EventLoop.h"

namespace gi::platform::sim {

// The event loop on a virtual clock. RunUntil jumps the clock from one due event to the next,
// so an hour of program time runs in microseconds. Events run in the platform's order: every
// posted task first, in the order posted, and a timer's tick only when no task is waiting;
// timers due together tick in the order they fell due. Timers keep their phase: a tick is due
// `interval` after the previous one was due, whatever its handler did meanwhile, and a timer
// that fell behind (its handler, or another, kept the loop busy) ticks once, not once for
// every period it missed. No timer ticks more often than every 10 ms, whatever interval it
// asks for. A wait always first runs what is pending, even when it is over.
class SimEventLoop final : public EventLoop {
public:
    // `startOfDay` is the time of day, in ms since midnight, at virtual time 0.
    explicit SimEventLoop(Millis startOfDay = 8LL * 3600 * 1000);

    Millis Now() const override { return now_; }
    float SecondsSinceMidnight() const override;
    // The local date (2026-12-17 at virtual time 0 unless set) and time of day of this clock,
    // and the offset from UTC (0 unless set).
    WallTime WallClock() const override;
    void DoEvents() override;
    void RunUntil(Millis deadline) override;
    TimerId StartTimer(Millis interval, std::function<void()> tick) override;
    void StopTimer(TimerId id) override;
    void Post(std::function<void()> task) override;
    void Quit(int exitCode) override;
    bool Quitting() const override { return quitting_; }
    int Run() override;

    // The thread is held in a call for `duration` (a message to a host that does not answer):
    // the clock moves on and nothing runs meanwhile. Events that fell due run late.
    void Block(Millis duration) {
        if (!quitting_ && duration > 0) now_ += duration;
    }

    // Test helpers.
    // Runs the next `duration` ms, events due at its end included.
    void Advance(Millis duration) {
        RunUntil(now_ + duration);
        DoEvents();
    }
    // Time that passes without any event being processed, as while a handler blocks in a
    // call: due timers tick afterwards, once each.
    void Spend(Millis duration) {
        if (duration > 0) now_ += duration;
    }
    // Sets the time of day (ms since midnight) that the clock reads now.
    void SetTimeOfDay(Millis msSinceMidnight);
    // Sets the local date that the clock reads now, keeping its time of day; the date turns at
    // each midnight of the clock after that.
    void SetDate(CivilDate date);
    void SetUtcOffsetMinutes(std::int32_t minutes) { utcOffsetMinutes_ = minutes; }
    // Runs events until `done` holds or `limit` ms of virtual time have passed; true if it held.
    bool SpinUntil(const std::function<bool()>& done, Millis limit);
    int ExitCode() const { return exitCode_; }
    std::size_t ActiveTimers() const { return timers_.size(); }
    std::uint64_t EventsRun() const { return eventsRun_; }
    // A test's view of every event the loop runs: `begin` as it starts, `end` once it returned.
    void ObserveEvents(std::function<void()> begin, std::function<void()> end) {
        onBegin_ = std::move(begin);
        onEnd_ = std::move(end);
    }

private:
    struct Key {
        Millis due;
        std::uint64_t seq;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct Timer {
        Millis interval;
        std::function<void()> tick;
        Key pending;
    };

    bool RunOneDueBy(Millis limit);
    void Dispatch(const std::function<void()>& event);
    void Schedule(TimerId id, Millis due);

    Millis now_ = 0;
    Millis dayOffset_;
    std::int64_t firstDay_ = DaysFromCivil({2026, 12, 17});  // the local date at virtual time 0
    std::int32_t utcOffsetMinutes_ = 0;
    std::uint64_t seq_ = 0;
    TimerId nextTimer_ = 1;
    std::deque<std::function<void()>> posted_;
    std::map<Key, TimerId> due_;  // every running timer's next tick
    std::map<TimerId, Timer> timers_;
    bool quitting_ = false;
    int exitCode_ = 0;
    std::uint64_t eventsRun_ = 0;
    std::function<void()> onBegin_;
    std::function<void()> onEnd_;
};

}  // namespace gi::platform::sim
