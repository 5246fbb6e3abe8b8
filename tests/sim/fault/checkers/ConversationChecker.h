#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "fault/Stage.h"
#include "host/sim/SimHost.h"

namespace gi::testing::fault {

// The instant-message conversations: the host actor tells what it delivered, the host tells
// each reply, the window-call checker each close. Invariants:
//  - a conversation is answered again only with something new in it (or a changed handle);
//  - an automatic away reply from the other side is never answered;
//  - a conversation is closed only once answered, and never holding a message newer than its
//    answer (one that came between the program's last read of it and the close, with no event
//    run in between, is the platform's race, not the program's); only a conversation the host
//    opened is closed.
class ConversationChecker {
public:
    explicit ConversationChecker(Stage& stage) : s_(stage) {}

    // The host delivered a message into `window` (opening it if new).
    void Delivered(platform::Hwnd window, const std::string& from, bool automated);
    // The host opened `window` holding `incoming` messages from `from`.
    void Opened(platform::Hwnd window, const std::string& from, int incoming);
    bool Known(platform::Hwnd window) const { return conversations_.count(window) != 0; }
    const std::string& From(platform::Hwnd window) { return conversations_[window].from; }

    // The program read the conversation in `window` (its text), with `epoch` events run.
    void OnRead(platform::Hwnd window, std::uint64_t epoch);
    void OnReply(const host::sim::ImReply& reply);
    void OnClose(platform::Hwnd im);

private:
    struct Conversation {
        std::string from;
        int incoming = 0;           // messages from the other side delivered
        int incomingAtReply = 0;    // as many as there were at the last reply
        int replies = 0;
        bool lastAutomated = false;  // the latest message from the other side is an away reply
        std::string handleAtReply;   // the stored handle when it was last answered
        int incomingAtRead = -1;     // as many as there were at the program's last read
        std::uint64_t readEpoch = 0;  // the events run by then
        bool personWrote = false;    // the person sent a reply of their own since the last answer
    };

    Stage& s_;
    std::map<platform::Hwnd, Conversation> conversations_;
};

}  // namespace gi::testing::fault
