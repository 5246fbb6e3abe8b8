#include "fault/checkers/TimeBoundChecker.h"

#include <algorithm>

namespace gi::testing::fault {

void TimeBoundChecker::Begin(std::string what, platform::Millis bound) {
    events_.push_back({s_.Now(), 0, bound, std::move(what)});
}

void TimeBoundChecker::Bind(std::string what, platform::Millis bound) {
    if (events_.empty()) return;
    events_.back().bound = bound;
    events_.back().what = std::move(what);
}

void TimeBoundChecker::End() {
    const Frame f = events_.back();
    events_.pop_back();
    const platform::Millis elapsed = s_.Now() - f.start;
    const platform::Millis own = elapsed - f.nested;
    if (!events_.empty()) events_.back().nested += elapsed;
    if (!s_.Live()) return;
    s_.Counted();
    s_.result.longestStep = std::max(s_.result.longestStep, own);
    if (own > f.bound)
        s_.Fail(f.what + " took " + std::to_string(own) + " ms of program time (nested events left out), over its bound of " +
                std::to_string(f.bound) + " ms");
}

}  // namespace gi::testing::fault
