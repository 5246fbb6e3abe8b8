#pragma once
#include <cstdint>
#include <optional>

#include "platform/UserInput.h"
#include "platform/sim/SimEventLoop.h"

namespace gi::platform::sim {

// The person's input on the virtual clock. The tick count is the clock plus where it stood at
// virtual time 0, so a test can start it just before its wrap; the last input is at time 0
// until the person does something.
class SimUserInput final : public UserInput {
public:
    // A machine that has been running for a day.
    static constexpr std::uint32_t kDefaultTickAtZero = 86'400'000;

    explicit SimUserInput(SimEventLoop& loop, std::uint32_t tickAtZero = kDefaultTickAtZero)
        : loop_(loop), tickAtZero_(tickAtZero), lastInput_(tickAtZero) {}

    std::optional<InputTimes> LastInput() override {
        ++readings_;
        if (failing_) return std::nullopt;
        return InputTimes{lastInput_, Tick()};
    }

    // The person presses a key, moves or clicks the mouse, anywhere on the desktop.
    void Input() { lastInput_ = Tick(); }
    // The platform cannot say (GetLastInputInfo fails) until told otherwise.
    void Fail(bool failing) { failing_ = failing; }
    void SetTickAtZero(std::uint32_t tick) {
        tickAtZero_ = tick;
        lastInput_ = Tick();
    }
    std::uint64_t Readings() const { return readings_; }

private:
    std::uint32_t Tick() const { return static_cast<std::uint32_t>(tickAtZero_ + static_cast<std::uint64_t>(loop_.Now())); }

    SimEventLoop& loop_;
    std::uint32_t tickAtZero_;
    std::uint32_t lastInput_;
    bool failing_ = false;
    std::uint64_t readings_ = 0;
};

}  // namespace gi::platform::sim
