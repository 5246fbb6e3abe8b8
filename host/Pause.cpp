#include "host/Pause.h"

#include <cmath>

namespace gi::host {

double RoundHalfEven(double value) { return std::nearbyint(value); }

void Pause(platform::EventLoop& loop, std::int32_t seconds) {
    const double clock = loop.SecondsSinceMidnight();
    const double start = RoundHalfEven(clock);
    const double remaining = start + seconds - clock;
    if (remaining <= 0) return;
    // The remaining time is taken once and waited out on the monotonic clock, so a wait that
    // spans midnight ends after the requested time instead of waiting for the next day.
    const auto deadline = loop.Now() + static_cast<platform::Millis>(std::llround(remaining * 1000.0));
    loop.RunUntil(deadline);
}

}  // namespace gi::host
