#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fault/checkers/ConversationChecker.h"
#include "fault/Stage.h"
#include "platform/sim/SimDesktop.h"

namespace gi::testing::fault {

// Every window call the program makes, checked as it begins. Invariants:
//  - no runaway: at most two million calls in one slice (a second) of program time;
//  - no post to no window (it would land in the program's own queue);
//  - no message sent to a window the host destroyed whose handle was kept while events ran;
//  - each message goes only to the kind of window its operation names (read from the desktop,
//    never through the program): placing and drags only to the program's forms, enabling only
//    the frame and the upload window, a close only to conversations and composers (and a close
//    of a conversation is checked by the conversations' checker), the space bar only to the host
//    box's button, chat lines only into a room's input, away replies only into a whole
//    conversation's reply box, "=)" and the send icon only to a composer of the switch that
//    runs, keywords only a switch's, Enter only into a chat input or the keyword box, into a
//    room's input or a reply box only what the program read there last (the person's text put
//    back) and a caret placed, clicks only
//    on the front modal's first icon or a whole conversation's send icon, nothing typed into a
//    conversation window the host is still building, and no message no operation sends.
class CallChecker {
public:
    CallChecker(Stage& stage, ConversationChecker& conversations) : s_(stage), conversations_(conversations) {}

    // A new slice of program time: the runaway count starts again.
    void NewSlice() { sliceCalls_ = 0; }
    // Counts the call against the runaway bound; before the host's change between two calls.
    void Count();
    // Checks the call once the host had its chance to change the desktop before it.
    void Check(const platform::sim::SimDesktop::Call& call);
    // A look-up returned `window`: its handle is fresh.
    void Found(platform::Hwnd window) { lastSeen_[window] = s_.world.loop.EventsRun(); }

private:
    void CheckAct(const platform::sim::SimDesktop::Call& call, std::uint64_t epoch);

    Stage& s_;
    ConversationChecker& conversations_;
    std::map<platform::Hwnd, std::uint64_t> lastSeen_;
    // What the program last read of each room input and reply box (the person's text, which it
    // may put back), and the last line of its own it put there: the keys the person typed around
    // that line while it waited are theirs too.
    std::map<platform::Hwnd, std::vector<std::string>> reads_;
    std::map<platform::Hwnd, std::string> own_;
    bool PutBack(platform::Hwnd box, std::string_view text) const;
    // The recipient of the latest keyword the program entered: the switch that runs now.
    std::string switching_;
    std::uint64_t sliceCalls_ = 0;
};

}  // namespace gi::testing::fault
