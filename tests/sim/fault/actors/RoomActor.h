#pragma once
#include <cstdint>
#include <string>

#include "fault/actors/Actor.h"
#include "fault/actors/HostActor.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// The people in the host's chat rooms: ordinary lines, "/msg" lines for the AFK machine,
// hostile lines, answers to the request idle, and floods. Mostly in the room in front, where the
// program watches.
class RoomActor final : public Actor {
public:
    RoomActor(Stage& stage, HostActor& host) : s_(stage), host_(host) {}

    const char* Kind() const override { return "room:"; }
    std::vector<Act> Acts() override;
    // The AFK machine's confirmations ("<name> your message was added") the rooms saw so far,
    // in every host this run had.
    std::uint64_t Confirmations() const;
    // The "/msg" lines said in the rooms so far: the most the AFK machine can have collected.
    std::uint64_t MessagesLeft() const { return messagesLeft_; }
    // `name` says `text` in the room in front.
    void SayInFront(const std::string& name, const std::string& text) {
        front_ = true;
        Say(name, text);
        front_ = false;
    }

private:
    void Say(const std::string& name, const std::string& text);

    Stage& s_;
    HostActor& host_;
    std::uint64_t messagesLeft_ = 0;
    bool front_ = false;
};

}  // namespace gi::testing::fault
