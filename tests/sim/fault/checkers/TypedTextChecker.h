#pragma once
#include <map>
#include <string>

#include "fault/Stage.h"

namespace gi::testing::fault {

// What the person typed into the host's boxes (a room's input, a conversation's reply box) and
// has not sent themselves, held against the boxes: none of it vanishes. Every key is in its box
// still, in the order typed, or went out when the person sent the box, or (when the host could
// not take it back) is written in the account of the time away. The program puts its own lines into the same
// boxes; the check is made only when no handler of the program is half-way (its lines are out
// and the person's text back).
class TypedTextChecker {
public:
    explicit TypedTextChecker(Stage& stage) : s_(stage) {}

    // The person's keys went into `box`.
    void Typed(platform::Hwnd box, const std::string& keys);
    // The person sends what `box` holds (Enter, or the send icon): it must hold their text.
    void Sending(platform::Hwnd box);
    // Between the program's handlers.
    void Check();
    // The program asks a window of the host to close: never one whose box holds the person's
    // unsent text.
    void ClosingAsked(platform::Hwnd window);

private:
    bool Holds(platform::Hwnd box, const std::string& owed) const;
    bool ToldInTheAccount(const std::string& owed) const;

    Stage& s_;
    std::map<platform::Hwnd, std::string> owed_;  // UTF-8, typed and not sent by the person
};

}  // namespace gi::testing::fault
