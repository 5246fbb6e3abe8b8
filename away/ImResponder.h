#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "away/AwayRow.h"
#include "host/ConversationWatcher.h"
#include "platform/Platform.h"

namespace gi::away {

// Answers the host's instant-message windows with the away reply while the user is away: the
// engine of the AFK machine's reply timer, which calls Tick at each of its ticks.
//
// A tick answers at most one conversation: it types the reply (kAwayReplyPrefix and the
// reason of the moment), waits a few seconds with events going on, and closes the window it
// answered, not whichever is in front then, so a conversation that arrived meanwhile waits for
// a later tick instead of being closed unread. One that got a new message during the pause
// stays open too, and a later tick reads it like any other. Only one tick runs at a time:
// ticks that fall due while one is in its pause return at once. Closing is only a request that
// the host carries out when it gets to it, so windows asked to close are passed over while
// they are still there. What the responder remembers of the host's windows only spares it work
// and repeats.
//
// Conversations left open for the user, and passed over (the ones behind them are answered):
// - one whose last message is itself an automatic away reply: two away users' machines never
//   answer each other for ever;
// - one with a person who was answered less than Period() ago. An automatic reply received
//   from a person counts as an answer to them, so two machines facing each other exchange at
//   most one reply each way a period. A period of 0 answers every conversation.
// A window passed over is read again only once its conversation grew.
//
// A host that does not answer a read or a reply leaves the window as it is (neither answered
// nor closed); the tick asks for a short nap and tries again.
//
// A reply the person had begun in the window's box is put back after the away reply, and the
// window is then left open for them (they are evidently there), until its conversation grows.
class ImResponder {
public:
    // What became of a conversation, for the account of the time away, in the account's own
    // terms: answered (kConversationAnswered), left open with its reason (kConversationLeftOpen,
    // `why`), or a reply the person had begun that could not be put back (kTypedTextMayBeLost,
    // `typed`).
    struct Report {
        AwayKind kind = AwayKind::kConversationAnswered;
        LeftOpenWhy why = LeftOpenWhy::kWithinPeriod;
        std::string who;        // the person, as the window's caption shows them
        std::string firstLine;  // the first message of theirs in the conversation
        platform::Millis at = 0;  // on the program's clock
        std::string typed;      // kTypedTextMayBeLost: what the person had begun
    };

    static constexpr platform::Millis kDefaultPeriod = 10 * 60'000;
    // How long an answered window stays open before it is closed.
    static constexpr std::int32_t kReplyPauseSeconds = 3;

    // `reason` gives the reason of the moment; it is asked each time a reply is typed.
    ImResponder(platform::Platform& platform, std::function<std::string()> reason);
    ImResponder(const ImResponder&) = delete;
    ImResponder& operator=(const ImResponder&) = delete;

    // One tick: answers at most one conversation. Returns how long the caller's timer may nap
    // before the next tick; 0 when it should tick again at its interval.
    platform::Millis Tick();

    // True while a tick is between its reply and its close.
    bool Replying() const { return replying_; }
    // Conversations answered since the responder was made.
    int Answered() const { return answered_; }

    platform::Millis Period() const { return period_; }
    // A negative period is 0.
    void SetPeriod(platform::Millis period) { period_ = period < 0 ? 0 : period; }

    // `who` was answered `ago` ms before now, by an earlier run: what the account of the time
    // away kept of it (its answered rows) is what survives a kill, and the period holds across it.
    void AnsweredBefore(const std::string& who, platform::Millis ago);

    // Each conversation answered, as its reply goes out, and each left open, once for its
    // window.
    std::function<void(const Report&)> on_report;

private:
    // A window left open for the user, as the last read of it found it.
    struct PassedOver {
        int length = 0;              // its conversation's length: read again once this changes
        std::size_t incoming = 0;    // the other side's messages in it
    };

    // Which conversation to answer now, if any; its messages and person are kept for Answer.
    platform::Hwnd ConversationToAnswer();
    platform::Millis Answer(platform::Hwnd im);
    // After the pause: closes the answered window unless a message came meanwhile.
    platform::Millis CheckAnswered();
    void PassOver(platform::Hwnd im, int length, const std::vector<std::string>& incoming, const std::string& who,
                  LeftOpenWhy why);
    bool AnsweredWithinPeriod(const std::string& who) const;
    // `who` was answered, or answered automatically, now.
    void Remember(const std::string& who);
    void Tell(AwayKind kind, LeftOpenWhy why, const std::string& who, const std::vector<std::string>& incoming);

    platform::Platform& platform_;
    std::function<std::string()> reason_;
    platform::Millis period_ = kDefaultPeriod;
    int answered_ = 0;
    bool replying_ = false;
    // Windows asked to close and not gone yet, as the last walk over the conversations saw them.
    std::vector<platform::Hwnd> closing_;
    std::map<platform::Hwnd, PassedOver> passedOver_;
    // Windows whose being left open was reported, while they are open.
    std::set<platform::Hwnd> reportedOpen_;
    // How many of the other side's messages each window held when it was last answered: it is
    // answered again only once they wrote more.
    std::map<platform::Hwnd, std::size_t> answeredIncomingCount_;
    // When each person (by ScreenNameKey) was last answered, or last sent an automatic reply.
    std::map<std::string, platform::Millis> lastAnswer_;
    // Windows answered whose read after the pause found one message more of the other side's,
    // and that an away reply: the reply itself, when the handle does not tell the user's lines
    // from theirs. Kept with that count while they are open.
    std::map<platform::Hwnd, std::size_t> ownReplySeen_;
    // The conversation being answered, as read before the reply: the other side's messages and
    // who they are.
    std::vector<std::string> answeredIncoming_;
    std::string answeredWho_;
    // The person had begun a reply in the window answered: it stays open for them.
    bool leaveOpen_ = false;
    // The window answered whose conversation is still to be read again (the host did not answer
    // that read); every tick tries that read first.
    platform::Hwnd unchecked_ = platform::kNoWindow;
    // When to look over the conversations, and how long to nap in between.
    host::ConversationWatcher conversations_;
};

}  // namespace gi::away
