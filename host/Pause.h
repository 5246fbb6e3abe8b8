#pragma once
#include <cstdint>

#include "platform/EventLoop.h"

namespace gi::host {

// Rounds to the nearest whole number, ties to the even one (0.5 -> 0, 1.5 -> 2, 100.5 -> 100).
double RoundHalfEven(double value);

// Waits while the program's events go on: the wait starts from the time of day rounded to the
// whole second and ends when the clock reaches that start plus `seconds`, so it lasts between
// seconds - 0.5 and seconds + 0.5. It sleeps between events instead of spinning, and measures
// the wait on a clock that does not restart at midnight.
void Pause(platform::EventLoop& loop, std::int32_t seconds);

}  // namespace gi::host
