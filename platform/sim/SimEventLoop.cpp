#include "platform/sim/SimEventLoop.h"

#include <algorithm>

namespace gi::platform::sim {

namespace {
constexpr Millis kDay = 24LL * 3600 * 1000;
constexpr Millis kShortestInterval = 10;
}

SimEventLoop::SimEventLoop(Millis startOfDay) : dayOffset_(startOfDay) {}

float SimEventLoop::SecondsSinceMidnight() const {
    return static_cast<float>(static_cast<double>((now_ + dayOffset_) % kDay) / 1000.0);
}

WallTime SimEventLoop::WallClock() const {
    const Millis localMs = firstDay_ * kDay + dayOffset_ + now_;
    return {FloorDiv(localMs, 1000) - std::int64_t{utcOffsetMinutes_} * 60, utcOffsetMinutes_};
}

void SimEventLoop::SetDate(CivilDate date) { firstDay_ = DaysFromCivil(date) - (dayOffset_ + now_) / kDay; }

void SimEventLoop::SetTimeOfDay(Millis msSinceMidnight) {
    const std::int64_t today = firstDay_ + (dayOffset_ + now_) / kDay;
    dayOffset_ = ((msSinceMidnight - now_) % kDay + kDay) % kDay;
    firstDay_ = today - (dayOffset_ + now_) / kDay;  // the date stays
}

bool SimEventLoop::RunOneDueBy(Millis limit) {
    if (quitting_) return false;
    if (!posted_.empty()) {
        auto task = std::move(posted_.front());
        posted_.pop_front();
        ++eventsRun_;
        Dispatch(task);
        return true;
    }
    if (due_.empty()) return false;
    auto it = due_.begin();
    if (it->first.due > limit) return false;
    const Key key = it->first;
    const TimerId id = it->second;
    due_.erase(it);
    if (key.due > now_) now_ = key.due;
    ++eventsRun_;
    auto t = timers_.find(id);
    if (t == timers_.end()) return true;
    // The next tick keeps the phase; the periods that passed while the loop was busy are skipped.
    const Millis interval = t->second.interval;
    Millis next = key.due + interval;
    if (next <= now_) next += ((now_ - next) / interval + 1) * interval;
    Schedule(id, next);
    // The handler may stop (and so destroy) its own timer: run a copy.
    auto tick = t->second.tick;
    Dispatch(tick);
    return true;
}

void SimEventLoop::Dispatch(const std::function<void()>& event) {
    if (onBegin_) onBegin_();
    event();
    if (onEnd_) onEnd_();
}

void SimEventLoop::Schedule(TimerId id, Millis due) {
    const Key key{due, seq_++};
    due_.emplace(key, id);
    timers_.at(id).pending = key;
}

void SimEventLoop::DoEvents() {
    while (RunOneDueBy(now_)) {
    }
}

void SimEventLoop::RunUntil(Millis deadline) {
    // What is pending runs even when the deadline has passed, as the platform's wait looks for
    // events before it looks at the clock. Events due at the deadline itself belong to whoever
    // runs next: a wait that is over processes nothing more.
    while (RunOneDueBy(std::max(now_, deadline - 1))) {
    }
    if (!quitting_ && deadline > now_) now_ = deadline;
}

TimerId SimEventLoop::StartTimer(Millis interval, std::function<void()> tick) {
    const TimerId id = nextTimer_++;
    // The program's process ends at Quit on the platform: what a handler still on the stack
    // starts afterwards never exists there.
    if (quitting_) return id;
    // The platform runs no timer more often than every 10 ms, whatever interval it is given.
    timers_.emplace(id, Timer{interval < kShortestInterval ? kShortestInterval : interval, std::move(tick), {}});
    Schedule(id, now_ + timers_.at(id).interval);
    return id;
}

void SimEventLoop::StopTimer(TimerId id) {
    auto t = timers_.find(id);
    if (t == timers_.end()) return;
    due_.erase(t->second.pending);
    timers_.erase(t);
}

void SimEventLoop::Post(std::function<void()> task) { posted_.push_back(std::move(task)); }

void SimEventLoop::Quit(int exitCode) {
    if (quitting_) return;
    quitting_ = true;
    exitCode_ = exitCode;
    posted_.clear();
    due_.clear();
    timers_.clear();
}

int SimEventLoop::Run() {
    while (RunOneDueBy(INT64_MAX)) {
    }
    return exitCode_;
}

bool SimEventLoop::SpinUntil(const std::function<bool()>& done, Millis limit) {
    const Millis end = now_ + limit;
    while (!done()) {
        if (!RunOneDueBy(end)) {
            if (!quitting_ && end > now_) now_ = end;
            return done();
        }
    }
    return true;
}

}  // namespace gi::platform::sim
