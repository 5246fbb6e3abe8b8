#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Timer.h"
#include "platform/Platform.h"

namespace gi::away {

// Starts the away machine when the person has left, and stops it when they are back.
//
// While it is armed and the machine is not running, it reads the person's last input at the
// moment the minutes would be up (and at least every 20 s, so a changed number counts soon),
// and after that many minutes without input has the machine start by itself. The first input
// after such a start stops it again, within a few seconds. A machine started by hand is never
// stopped by it, nor started again while it runs.
class AbsenceWatch {
public:
    struct Hooks {
        std::function<void()> start;          // the machine starts by itself
        std::function<void()> back;           // the person is back: the machine stops
        std::function<int()> minutes;         // the minutes of the moment (what is typed, or kept)
    };

    AbsenceWatch(platform::Platform& platform, Hooks hooks);
    AbsenceWatch(const AbsenceWatch&) = delete;
    AbsenceWatch& operator=(const AbsenceWatch&) = delete;

    // Armed: a start by itself is wanted. Arming (or disarming) looks afresh from now.
    void SetArmed(bool armed);
    bool Armed() const { return armed_; }

    // Every start and stop of the machine is reported, however it came.
    void StartedByHand();
    void Stopped();

    bool Running() const { return running_; }
    bool StartedByItself() const { return byItself_; }
    // The minutes the last look used.
    int Minutes() const { return minutes_; }

private:
    void Check();
    bool Pending() const { return !running_ && armed_; }
    void StartByItself(std::uint32_t lastInput);
    // The next look while waiting for the person to leave: when the minutes would be up.
    void WatchFromNow();
    void WatchFrom(const std::optional<platform::InputTimes>& times);
    // The next look in `ms`, and every `ms` after it until told otherwise.
    void LookIn(platform::Millis ms);

    platform::Platform& platform_;
    Hooks hooks_;
    platform::Timer timer_;
    int minutes_ = 0;
    bool armed_ = false;
    bool running_ = false;
    bool byItself_ = false;
    std::uint32_t lastInputAtStart_ = 0;
};

}  // namespace gi::away
