#include "away/AbsenceWatch.h"

#include <algorithm>
#include <utility>

namespace gi::away {

namespace {

// While the person is away the check comes every few seconds, so they are greeted soon after
// they are back; while waiting for them to leave it comes when the minutes would be up, and at
// least this often, so a number changed in the box counts within this time.
constexpr platform::Millis kReturnLook = 2000;
constexpr platform::Millis kLongestLook = 20000;
constexpr platform::Millis kMinute = 60000;

}  // namespace

AbsenceWatch::AbsenceWatch(platform::Platform& platform, Hooks hooks)
    : platform_(platform), hooks_(std::move(hooks)), timer_(platform.loop, kReturnLook) {
    minutes_ = hooks_.minutes();
    timer_.on_timer = [this] { Check(); };
}

void AbsenceWatch::SetArmed(bool armed) {
    armed_ = armed;
    minutes_ = hooks_.minutes();
    // Disarmed: a start that was pending is off. A machine that started by itself still stops
    // at the person's input (the click that disarmed it is one).
    if (!byItself_) WatchFromNow();
}

void AbsenceWatch::StartedByHand() {
    // The person is here, and a machine they started is theirs to stop, even one that had
    // started by itself.
    running_ = true;
    byItself_ = false;
    timer_.SetEnabled(false);
}

void AbsenceWatch::Stopped() {
    running_ = false;
    byItself_ = false;
    WatchFromNow();
}

void AbsenceWatch::Check() {
    if (byItself_) {
        const auto times = platform_.input.LastInput();
        if (!times || times->lastInput == lastInputAtStart_) return;
        hooks_.back();
        return;
    }
    if (!Pending()) return timer_.SetEnabled(false);
    minutes_ = hooks_.minutes();
    const auto times = platform_.input.LastInput();
    if (times && times->IdleFor() >= minutes_ * kMinute) return StartByItself(times->lastInput);
    WatchFrom(times);
}

void AbsenceWatch::StartByItself(std::uint32_t lastInput) {
    lastInputAtStart_ = lastInput;
    running_ = true;
    byItself_ = true;
    // From now on a look every few seconds for the person's return.
    LookIn(kReturnLook);
    hooks_.start();
}

void AbsenceWatch::WatchFromNow() {
    if (!Pending()) return timer_.SetEnabled(false);
    WatchFrom(platform_.input.LastInput());
}

void AbsenceWatch::WatchFrom(const std::optional<platform::InputTimes>& times) {
    // No input can come sooner than the minutes are up, measured from the last one.
    LookIn(times ? std::clamp<platform::Millis>(minutes_ * kMinute - times->IdleFor(), 1, kLongestLook)
                 : kLongestLook);
}

void AbsenceWatch::LookIn(platform::Millis ms) {
    timer_.SetInterval(ms);
    timer_.SetEnabled(true);
}

}  // namespace gi::away
