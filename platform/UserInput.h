#pragma once
#include <cstdint>
#include <optional>

namespace gi::platform {

// When the person last pressed a key or moved or clicked the mouse, and the time now, on the
// platform's millisecond tick count (which wraps after 49.7 days). Only the person's input
// counts, anywhere on the desktop: a message a program sends or posts to a window is no input.
struct InputTimes {
    std::uint32_t lastInput = 0;
    std::uint32_t now = 0;

    // How long the person has been away, through a wrap of the count. A last input a little
    // after `now` (the two are read one after the other) is read as none missed: 0.
    std::int64_t IdleFor() const {
        const auto away = static_cast<std::int32_t>(now - lastInput);
        return away < 0 ? 0 : away;
    }
};

class UserInput {
public:
    virtual ~UserInput() = default;
    // GetLastInputInfo and GetTickCount, read in that order; nothing when the platform cannot
    // say. A new `lastInput` means the person did something since the last reading.
    virtual std::optional<InputTimes> LastInput() = 0;
};

}  // namespace gi::platform
