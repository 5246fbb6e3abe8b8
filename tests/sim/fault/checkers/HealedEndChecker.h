#pragma once
#include <string>
#include <utility>
#include <vector>

#include "fault/actors/HostActor.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// What the healed end of a run owes, against the room, the conversations' windows and the
// journal's bytes: every conversation delivered then answered by the program or left open with
// a "period" record, every "/msg" line then confirmed in the room and a "msg" record on the
// disk, and every idler whose button read "Stop" as it began a line of its own said in a room.
class HealedEndChecker {
public:
    HealedEndChecker(Stage& stage, HostActor& host) : s_(stage), host_(host) {}

    // The healed end begins: the idlers that run now, as their buttons read, owe a line.
    void Begin();
    void Conversation(const std::string& from, platform::Hwnd window) { conversations_.emplace_back(from, window); }
    void MessageLeft(const std::string& who) { senders_.push_back(who); }
    // Whether all is done; if not, what is not (Missing).
    bool Done();
    const std::string& Missing() const { return missing_; }

private:
    // The program's lines in the rooms since Begin that are no line of the AFK machine's.
    std::size_t IdlerLines() const;

    Stage& s_;
    HostActor& host_;
    std::size_t idlers_ = 0, linesAtBegin_ = 0;
    std::vector<std::pair<std::string, platform::Hwnd>> conversations_;
    std::vector<std::string> senders_;
    std::string missing_;
};

}  // namespace gi::testing::fault
