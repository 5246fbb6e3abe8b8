#pragma once
#include "fault/checkers/ReportedLinesChecker.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// After the person's Exit. Invariants: the program is ending, no timer outlives it, an hour more
// of the loop runs no event and makes no window call, and the recorder's log is whole.
class ExitChecker {
public:
    ExitChecker(Stage& stage, ReportedLinesChecker& lines) : s_(stage), lines_(lines) {}
    void Check();

private:
    Stage& s_;
    ReportedLinesChecker& lines_;
};

}  // namespace gi::testing::fault
