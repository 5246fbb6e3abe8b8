#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/UserInput.h"
#include "platform/sim/SimEventLoop.h"
#include "platform/sim/SimUserInput.h"

namespace gi::testing::fault {

// The person's last input as the seam reports it to the program: the simulated desktop's
// reading, passed on unchanged and recorded, so a checker knows what each decision of the
// program was based on. The platform's failure to say is switched here too, so it is known.
class RecordedInput final : public platform::UserInput {
public:
    struct Reading {
        platform::Millis at = 0;
        std::optional<platform::InputTimes> times;
    };

    RecordedInput(platform::sim::SimUserInput& desktop, platform::sim::SimEventLoop& loop)
        : desktop_(desktop), loop_(loop) {}

    std::optional<platform::InputTimes> LastInput() override {
        // What happened before this reading is checked before it is replaced.
        if (beforeReading) beforeReading();
        const auto times = desktop_.LastInput();
        last_ = Reading{loop_.Now(), times};
        ++readings_;
        return times;
    }

    // GetLastInputInfo fails from now until told otherwise.
    void SetFailing(bool failing) {
        if (failing != failing_) changedAt_ = loop_.Now();
        failing_ = failing;
        desktop_.Fail(failing);
    }
    bool Failing() const { return failing_; }
    // When the platform last began or stopped failing (0 before any change).
    platform::Millis FailingChangedAt() const { return changedAt_; }
    const std::optional<Reading>& Last() const { return last_; }
    std::uint64_t Readings() const { return readings_; }

    std::function<void()> beforeReading;

private:
    platform::sim::SimUserInput& desktop_;
    platform::sim::SimEventLoop& loop_;
    bool failing_ = false;
    platform::Millis changedAt_ = 0;
    std::optional<Reading> last_;
    std::uint64_t readings_ = 0;
};

}  // namespace gi::testing::fault
