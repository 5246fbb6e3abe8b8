#pragma once
#include "away/AwayRow.h"

namespace gi::away {

// What the away session tells whoever shows it: one stream, in the order things happen.
struct AwayEvent {
    enum class Kind {
        kRow,       // a row was added to the account (`row`)
        kCleared,   // the account was emptied
        kSummary,   // the summary changed
        kSettings,  // a setting's value in use changed (a number brought within its bounds)
        kBack,      // the person is back after a start by itself: show them what happened
        kRunning,   // the machine started or stopped: Running() and AwaySince() say which, and when
    };
    Kind kind = Kind::kRow;
    const AwayRow* row = nullptr;
};

}  // namespace gi::away
