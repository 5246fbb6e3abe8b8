#pragma once
#include <cstdint>

#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"

namespace gi::host {

// Tells a timer that answers instant-message windows when a look over them is worth making, and
// how long it may nap in between; a peer of TranscriptWatcher, for the conversations.
//
// A look that finds nothing to answer makes the watch quiet. While it is quiet and no window
// anywhere changed (WindowSystem::WindowChanges), no conversation can have appeared: the look is
// skipped, but still made once every kPassedOverLook while a conversation was passed over (a
// message coming into it changes no window), and once every kSafetyLook in case a change went
// unreported. The timer naps kQuietNap between its ticks while there is nothing to do, so an
// idle watch costs one wake-up a second; it naps not at all while a window is on its way (a
// conversation closing or still being built), which the next tick should see at once, and
// kHostRetryNap while the host does not answer a read: no window changes when it answers again.
class ConversationWatcher {
public:
    // A conversation that arrives during a nap is answered within this time (an answered one
    // stays open for seconds anyway); every wake-up of an idle machine costs the platform's
    // timer service and the program a little, so the naps are long.
    static constexpr platform::Millis kQuietNap = 1000;
    // A host that did not take a reply or a read is tried again after this.
    static constexpr platform::Millis kHostRetryNap = 250;
    static constexpr platform::Millis kPassedOverLook = 1000;
    static constexpr platform::Millis kSafetyLook = 60'000;

    ConversationWatcher(platform::WindowSystem& windows, platform::EventLoop& loop) : windows_(windows), loop_(loop) {}

    // Whether a look may find something now. Takes the reading of the window changes that
    // FoundNothing keeps.
    bool LookDue();
    // A look begins: `closing` when windows asked to close are still there.
    void LookBegins(bool closing) {
        expectingChange_ = closing;
        hostSilent_ = false;
    }
    // The look met a window on its way.
    void WindowOnItsWay() { expectingChange_ = true; }
    // The look met a host that did not answer a read. No window changes when it answers again,
    // so the watch does not go quiet: the look is made again after kHostRetryNap.
    void HostDidNotAnswer() { hostSilent_ = true; }
    // The look found nothing to answer: quiet from the reading LookDue took. `passedOver`: it
    // left conversations open whose next message would change no window.
    void FoundNothing(bool passedOver);
    // The look found a conversation to answer: the next tick looks again.
    void FoundOne() { quiet_ = false; }
    // How long the timer may nap now; 0 when it should not nap.
    platform::Millis Nap() const { return expectingChange_ ? 0 : hostSilent_ ? kHostRetryNap : kQuietNap; }

private:
    platform::WindowSystem& windows_;
    platform::EventLoop& loop_;
    bool quiet_ = false;
    bool expectingChange_ = false;
    bool hostSilent_ = false;
    std::uint64_t changesRead_ = 0;
    platform::Millis readAt_ = 0;
    std::uint64_t changesWhenQuiet_ = 0;
    platform::Millis nextSafetyLook_ = 0;
};

}  // namespace gi::host
