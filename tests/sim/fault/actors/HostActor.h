#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fault/actors/Actor.h"
#include "fault/checkers/ConversationChecker.h"
#include "fault/Stage.h"
#include "host/sim/SimHost.h"

namespace gi::testing::fault {

// The host client and the desktop under it: rooms and documents opening and closing, instant
// messages (whole, odd, built slowly, automatic away replies), composers and message boxes,
// modal and upload windows, hangs, exits and restarts, transcripts trimmed, the platform unable
// to say the person's last input, and now and then a change between two window calls of the
// program. It tells the conversations' checker what it delivered.
class HostActor final : public Actor {
public:
    HostActor(Stage& stage, ConversationChecker& conversations);

    const char* Kind() const override { return "host:"; }
    std::vector<Act> Acts() override;

    // The first room, before the program starts.
    void OpenLobby();
    // Forgets the windows that are gone.
    void Prune();
    // A window call of the program begins: the change armed for it, if this is the one.
    void BetweenCalls(const char* callName);

    // The healed end of a run: the host up, answering at once, with none of its own windows in
    // the way and a room open in front.
    void Heal();
    // Someone writes to the user.
    void Deliver(const std::string& from, const std::string& text) { DeliverIm(from, text); }

    bool Up() const { return up_; }
    host::sim::SimHost& Host() { return *host_; }
    // Every host this run had, the first and each started again, oldest first.
    std::vector<const host::sim::SimHost*> AllHosts() const;
    const std::vector<host::sim::SimHost::Room>& Rooms() const { return rooms_; }
    // The host's document windows, front-most first; none while it is down.
    std::vector<platform::Hwnd> Documents() const;

private:
    void StartAgain();
    void DeliverIm(const std::string& from, const std::string& text);
    void Arm(std::vector<platform::Hwnd> docs, std::vector<platform::Hwnd> ims);

    Stage& s_;
    ConversationChecker& conversations_;
    host::sim::SimHost* host_;
    std::vector<std::unique_ptr<host::sim::SimHost>> restarted_;
    bool up_ = true;
    std::vector<host::sim::SimHost::Room> rooms_;
    std::vector<platform::Hwnd> documents_, modals_, uploads_, building_;
    std::function<void()> armed_;
    std::string armedWhat_;
    std::uint64_t armedIn_ = 0;
};

}  // namespace gi::testing::fault
