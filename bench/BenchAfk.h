#pragma once
// The AFK machine as the benchmarks drive it, the same in this program and in an earlier one
// built with these benchmarks (bench/build-baseline.sh).
#include "afk/Form3.h"
#include "forms/CheckBox.h"
#include "host/ChatScanner.h"

#if __has_include("away/AwaySession.h")
#include "away/AwaySession.h"
#endif

namespace gi::bench {

// Started with "Respond to IMs" ticked. The box is a kept setting: a click would untick what an
// earlier run left ticked, and the runs of one benchmark would alternate answering and not.
inline void StartAnswering(afk::Form3& afk) {
    if (afk.Check1.Value() != forms::kTicked) afk.Check1.Click();
    afk.SSCommand1.Click();
}

// Its room scanner: an earlier program kept it in the window itself, as Chat1; this one keeps
// it in the away session the window shows.
inline host::ChatScanner& AfkRoomScanner(afk::Form3& afk) {
#if __has_include("away/AwaySession.h")
    return afk.Session().RoomScanner();
#else
    return afk.Chat1;
#endif
}

}  // namespace gi::bench
