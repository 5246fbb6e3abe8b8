#pragma once
#include "fault/actors/PersonActor.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// What the windows show against what runs, after every step. Invariants:
//  - an idler's button reads "Stop" exactly while its timer runs (not checked while the person's
//    click on it is still running);
//  - the request idle's and the recorder's scanners run exactly while their timers do;
//  - the no-scroll idle's menu item reads "on" exactly while its timer runs (once the menus are
//    made).
class ControlStateChecker {
public:
    ControlStateChecker(Stage& stage, const PersonActor& person) : s_(stage), person_(person) {}
    void Check();

private:
    Stage& s_;
    const PersonActor& person_;
};

}  // namespace gi::testing::fault
