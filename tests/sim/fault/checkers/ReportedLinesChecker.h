#pragma once
#include <string>
#include <vector>

#include "fault/Stage.h"

namespace gi::testing::fault {

// What the chat scanners reported (their handlers are wrapped) against what the windows hold.
// Invariants, after every step and at the end:
//  - the AFK lists are parallel, only growing, and hold every "/msg" line reported, once and in
//    order (senders in List1, lines as said in List2);
//  - the recorder's log is every line reported, once and in order.
class ReportedLinesChecker {
public:
    explicit ReportedLinesChecker(Stage& stage) : s_(stage) {}

    // Wraps the scanners' handlers; before the program starts.
    void Watch();
    // The program was made again: the AFK lists start from what it read back (which the restart
    // checker compares with the account), the recorder's log empty.
    void Restarted();
    void Check();
    // After Exit: the recorder's log compared whole.
    void Final();

    // The "/msg" lines the AFK machine's scanner reported so far.
    std::size_t AfkMessages() const { return afkNames_.size(); }

private:
    Stage& s_;
    std::vector<std::string> afkNames_, afkSaid_;
    std::size_t afkChecked_ = 0;
    std::string recorderLog_;
};

}  // namespace gi::testing::fault
