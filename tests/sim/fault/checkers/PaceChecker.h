#pragma once
#include <deque>
#include <map>

#include "fault/actors/HostActor.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// The program's own lines in every room it had (the styled ones under the user's name; what the
// person types there and sends is theirs), against the one way's pace. Invariant: in every window
// of program time of length T, one run of the program sends at most kBurst + floor(T / kRefill)
// lines, whatever the rooms said: at most 4 at once, then one a second. A new run starts afresh.
class PaceChecker {
public:
    PaceChecker(Stage& stage, HostActor& host) : s_(stage), host_(host) {}

    void Look();
    void Restarted();
    // The most lines seen in any window of one second, for the run's figures.
    std::size_t MostInASecond() const { return mostInASecond_; }

private:
    Stage& s_;
    HostActor& host_;
    std::map<const host::sim::SimHost*, std::size_t> seen_;
    std::deque<platform::Millis> sent_;  // this run's latest lines, oldest first
    std::size_t mostInASecond_ = 0;
};

}  // namespace gi::testing::fault
