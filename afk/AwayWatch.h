#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "forms/CheckBox.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "hostkit/platform/Platform.h"

namespace gi::afk {

// Starts the AFK machine when the person has left, and stops it when they are back.
//
// While its box is ticked and the machine is not running, it reads the person's last input at
// the moment the minutes in its number box would be up (and at least every 20 s, so a changed
// number counts soon), and after that many minutes without input does what Start does. The
// first input after such a start does what Stop does, within a few seconds, and brings the
// window forward with what happened meanwhile. A machine started by hand is never stopped by
// it, nor started again while it runs. The tick and the minutes are kept in the profile.
class AwayWatch {
public:
    // What the machine has done so far, counted since the program started.
    struct Tally {
        std::size_t messages = 0;
        int answered = 0;
    };
    struct Hooks {
        std::function<void()> start;  // what Start does
        std::function<void()> stop;   // what Stop does
        std::function<Tally()> tally;
        std::function<void()> bringForward;
    };

    AwayWatch(platform::Platform& platform, forms::CheckBox& tick, forms::TextBox& minutes,
              forms::TextBox& summary, Hooks hooks);
    AwayWatch(const AwayWatch&) = delete;
    AwayWatch& operator=(const AwayWatch&) = delete;

    // The window reports each start and stop of the machine, however they came.
    void Started();
    void Stopped();

    bool StartedByItself() const { return byItself_; }
    // The minutes in use: the box's number when it holds one, brought within the bounds.
    int Minutes() const { return minutes_; }

private:
    void TickClicked();
    void Check();
    // Ticked and the machine not running: a start by itself is pending.
    bool Armed() const { return !running_ && tick_.Value() == forms::kTicked; }
    void StartByItself(std::uint32_t lastInput);
    // Reads the number box; a new value is stored.
    void ReadMinutes();
    void Store();
    // The next look while waiting for the person to leave: when the minutes would be up.
    void WatchFromNow();
    void WatchFrom(const std::optional<platform::InputTimes>& times);
    // The next look in `ms`, and every `ms` after it until told otherwise.
    void LookIn(platform::Millis ms);
    std::string Summary(const Tally& now) const;

    platform::Platform& platform_;
    forms::CheckBox& tick_;
    forms::TextBox& minutesBox_;
    forms::TextBox& summary_;
    Hooks hooks_;
    forms::Timer timer_;
    int minutes_;
    bool running_ = false;
    bool byItself_ = false;
    // Inside the start this watch made: the start reports itself, and nothing else is decided.
    bool starting_ = false;
    std::uint32_t lastInputAtStart_ = 0;
    Tally atStart_;
};

}  // namespace gi::afk
