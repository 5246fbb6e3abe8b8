#include "afk/AwayWatch.h"

#include <algorithm>
#include <utility>

#include "hostkit/AwaySettings.h"

namespace gi::afk {

namespace {

// While the person is away the check comes every few seconds, so they are greeted soon after
// they are back; while waiting for them to leave it comes when the minutes would be up, and at
// least this often, so a number changed in the box counts within this time.
constexpr platform::Millis kReturnLook = 2000;
constexpr platform::Millis kLongestLook = 20000;
constexpr platform::Millis kMinute = 60000;

std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

AwayWatch::AwayWatch(platform::Platform& platform, forms::CheckBox& tick, forms::TextBox& minutes,
                     forms::TextBox& summary, Hooks hooks)
    : platform_(platform),
      tick_(tick),
      minutesBox_(minutes),
      summary_(summary),
      hooks_(std::move(hooks)),
      timer_(platform.loop, kReturnLook) {
    const auto settings = hostkit::ReadAwaySettings(platform_);
    minutes_ = settings.minutes;
    tick_.SetValue(settings.startByItself ? 1 : 0);
    minutesBox_.SetText(std::to_string(minutes_));
    tick_.on_click = [this] { TickClicked(); };
    timer_.on_timer = [this] { Check(); };
    WatchFromNow();
}

void AwayWatch::Started() {
    running_ = true;
    if (starting_) return;
    // A start by hand: the person is here, and a machine they started is theirs to stop, even
    // one that had started by itself.
    byItself_ = false;
    summary_.SetText("");
    timer_.SetEnabled(false);
}

void AwayWatch::Stopped() {
    running_ = false;
    if (byItself_) {
        byItself_ = false;
        summary_.SetText(Summary(hooks_.tally()));
    }
    WatchFromNow();
}

void AwayWatch::TickClicked() {
    ReadMinutes();
    // The box shows the number in use once it is ticked or unticked: whatever was typed there.
    minutesBox_.SetText(std::to_string(minutes_));
    Store();
    // Unticked: a start that was pending is off. A machine that started by itself still stops
    // at the person's input (this click is one).
    if (!byItself_) WatchFromNow();
}

void AwayWatch::Check() {
    if (starting_) return;
    if (byItself_) {
        const auto times = platform_.input.LastInput();
        if (!times || times->lastInput == lastInputAtStart_) return;
        hooks_.stop();
        hooks_.bringForward();
        return;
    }
    if (!Armed()) return timer_.SetEnabled(false);
    ReadMinutes();
    const auto times = platform_.input.LastInput();
    if (times && times->IdleFor() >= minutes_ * kMinute) return StartByItself(times->lastInput);
    WatchFrom(times);
}

void AwayWatch::StartByItself(std::uint32_t lastInput) {
    atStart_ = hooks_.tally();
    lastInputAtStart_ = lastInput;
    byItself_ = true;
    minutesBox_.SetText(std::to_string(minutes_));
    summary_.SetText("Started by itself after " + Counted(static_cast<std::size_t>(minutes_), "minute", "minutes") +
                     " away");
    // From now on a look every few seconds for the person's return.
    LookIn(kReturnLook);
    starting_ = true;
    hooks_.start();
    starting_ = false;
}

void AwayWatch::WatchFromNow() {
    if (!Armed()) return timer_.SetEnabled(false);
    WatchFrom(platform_.input.LastInput());
}

void AwayWatch::WatchFrom(const std::optional<platform::InputTimes>& times) {
    // No input can come sooner than the minutes are up, measured from the last one.
    LookIn(times ? std::clamp<platform::Millis>(minutes_ * kMinute - times->IdleFor(), 1, kLongestLook)
                 : kLongestLook);
}

void AwayWatch::LookIn(platform::Millis ms) {
    timer_.SetInterval(ms);
    timer_.SetEnabled(true);
}

void AwayWatch::ReadMinutes() {
    const int typed = hostkit::AwayMinutesFromText(minutesBox_.Text(), minutes_);
    if (typed == minutes_) return;
    minutes_ = typed;
    Store();
}

void AwayWatch::Store() {
    const auto stored = hostkit::WriteAwaySettings(platform_, {tick_.Value() == forms::kTicked, minutes_});
    // Not remembered for the next run, but in use in this one: the person is told why.
    if (!stored.ok) summary_.SetText("Not kept for the next start: " + stored.reason);
}

std::string AwayWatch::Summary(const Tally& now) const {
    const std::size_t messages = now.messages - std::min(now.messages, atStart_.messages);
    const int answered = std::max(0, now.answered - atStart_.answered);
    // Short enough for one line of the box in the system's substitute fonts too.
    return "Away: " + Counted(messages, "message", "messages") + " collected, " +
           Counted(static_cast<std::size_t>(answered), "IM", "IMs") + " answered";
}

}  // namespace gi::afk
