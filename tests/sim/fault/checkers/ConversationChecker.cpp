#include "fault/checkers/ConversationChecker.h"

#include "host/ImConversation.h"
#include "files/ProfileString.h"

namespace gi::testing::fault {

void ConversationChecker::Delivered(platform::Hwnd window, const std::string& from, bool automated) {
    auto& c = conversations_[window];
    c.from = from;
    ++c.incoming;
    c.lastAutomated = automated;
}

void ConversationChecker::Opened(platform::Hwnd window, const std::string& from, int incoming) {
    conversations_[window] = {from, incoming, 0, 0, false, {}, -1, 0};
}

void ConversationChecker::OnRead(platform::Hwnd window, std::uint64_t epoch) {
    const auto it = conversations_.find(window);
    if (it == conversations_.end()) return;
    it->second.incomingAtRead = it->second.incoming;
    it->second.readEpoch = epoch;
}

void ConversationChecker::OnReply(const host::sim::ImReply& reply) {
    if (!s_.Live()) return;
    // The person's own reply is theirs to send as often as they like.
    if (reply.byPerson) {
        conversations_[reply.window].personWrote = true;
        return;
    }
    ++s_.result.replies;
    s_.Counted();
    auto& c = conversations_[reply.window];
    // The program tells its own lines from the other side's by the stored handle: a handle changed
    // since the last answer makes that answer look like someone else's line, which may be answered.
    const std::string handle = files::ReadUserHandle(s_.world.profile, s_.world.desktop.Codec());
    // Under a handle that is not the host's screen name the person's own reply reads as theirs too.
    const bool personLooksLikeThem =
        c.personWrote && host::ScreenNameKey(handle) != host::ScreenNameKey(s_.world.host.ScreenName());
    if (c.replies > 0 && c.incoming == c.incomingAtReply && handle == c.handleAtReply && !personLooksLikeThem)
        s_.Fail("answered the conversation with " + Shorten(c.from) + " twice with nothing new in it");
    if (c.lastAutomated && !personLooksLikeThem) s_.Fail("answered an automatic away reply from " + Shorten(c.from));
    ++c.replies;
    c.incomingAtReply = c.incoming;
    c.handleAtReply = handle;
    c.personWrote = false;
}

void ConversationChecker::OnClose(platform::Hwnd im) {
    ++s_.result.closes;
    const auto it = conversations_.find(im);
    if (it == conversations_.end()) return s_.Fail("closed a conversation window the host never opened");
    const Conversation& c = it->second;
    if (c.replies == 0) return s_.Fail("closed the conversation with " + Shorten(c.from) + " unanswered");
    const bool raced = c.incomingAtRead == c.incomingAtReply && c.readEpoch == s_.world.loop.EventsRun();
    if (c.incoming > c.incomingAtReply && !raced)
        s_.Fail("closed the conversation with " + Shorten(c.from) + " holding a message that came after its answer");
}

}  // namespace gi::testing::fault
