#pragma once
// The AFK machine's room scanner, for a benchmark that taps or stops it. An earlier program
// built with these benchmarks (bench/build-baseline.sh) kept the scanner in the window itself,
// as Chat1; this one keeps it in the away session the window shows.
#include "afk/Form3.h"
#include "hostkit/ChatScanner.h"

#if __has_include("away/AwaySession.h")
#include "away/AwaySession.h"
#endif

namespace gi::bench {

inline hostkit::ChatScanner& AfkRoomScanner(afk::Form3& afk) {
#if __has_include("away/AwaySession.h")
    return afk.Session().RoomScanner();
#else
    return afk.Chat1;
#endif
}

}  // namespace gi::bench
