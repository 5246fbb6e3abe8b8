#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/CivilDate.h"
#include "platform/EventLoop.h"

namespace gi::frame {

// What the taskbar and the window switcher show for a window that gives no title of its own.
inline constexpr const char* kProgramName = "Gryvel Idle";
// The title of a box that gives none.
inline constexpr const char* kApplicationTitle = "Gryvel Idle 1.o";

// A window's title while the AFK machine runs, so that a glance at the taskbar tells it:
// "Gryvel Idle - away since 14:05", the start's local time of day.
inline std::string AwayTitle(std::string_view title, platform::WallTime since) {
    const std::int64_t local = since.utcSeconds + std::int64_t{since.utcOffsetMinutes} * 60;
    const std::int64_t minuteOfDay = platform::FloorDiv(local, 60) - platform::FloorDiv(local, 86400) * 1440;
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60));
    return std::string(title) + " - away since " + clock;
}

}  // namespace gi::frame
