#include "away/ImResponder.h"

#include <algorithm>
#include <utility>

#include "host/HostModel.h"
#include "host/ImConversation.h"
#include "host/InstantMessage.h"
#include "host/Pause.h"
#include "files/ProfileString.h"
#include "host/TypedText.h"
#include "host/WindowText.h"

namespace gi::away {

using platform::Hwnd;
using platform::kNoWindow;

namespace {

// Clears a flag when the scope ends, however it ends.
class FlagUp {
public:
    explicit FlagUp(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagUp() { flag_ = false; }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    bool& flag_;
};

}  // namespace

ImResponder::ImResponder(platform::Platform& platform, std::function<std::string()> reason)
    : platform_(platform), reason_(std::move(reason)), conversations_(platform.windows, platform.loop) {}

platform::Millis ImResponder::Tick() {
    if (replying_) return 0;
    if (unchecked_ != kNoWindow) return CheckAnswered();
    if (!conversations_.LookDue()) return conversations_.Nap();
    const Hwnd im = ConversationToAnswer();
    if (im == kNoWindow) {
        conversations_.FoundNothing(!passedOver_.empty());
        return conversations_.Nap();
    }
    conversations_.FoundOne();
    return Answer(im);
}

Hwnd ImResponder::ConversationToAnswer() {
    auto& p = platform_;
    const auto windows = host::IMWindows(p);
    const auto open = [&windows](Hwnd w) { return std::find(windows.begin(), windows.end(), w) != windows.end(); };
    // What this walk no longer sees has closed; a handle the platform gives again later is a
    // new window and starts afresh.
    std::erase_if(closing_, [&](Hwnd w) { return !open(w); });
    std::erase_if(passedOver_, [&](const auto& entry) { return !open(entry.first); });
    std::erase_if(reportedOpen_, [&](Hwnd w) { return !open(w); });
    std::erase_if(answeredIncomingCount_, [&](const auto& entry) { return !open(entry.first); });
    std::erase_if(ownReplySeen_, [&](const auto& entry) { return !open(entry.first); });
    conversations_.LookBegins(!closing_.empty());
    std::string handle;
    bool handleRead = false;
    for (const Hwnd im : windows) {
        if (std::find(closing_.begin(), closing_.end(), im) != closing_.end()) continue;
        // A conversation the host is still building (no reply box or send icon yet) is left for
        // a later tick: answering it now would type into nothing and then close it unanswered.
        const Hwnd box = host::ConversationBox(p.windows, im);
        if (box == kNoWindow) {
            conversations_.WindowOnItsWay();
            continue;
        }
        // A window passed over costs two calls a look until its conversation grows. A length
        // the host did not give says nothing: the window is looked at again after a short nap.
        const auto length = p.windows.WindowTextLength(box);
        if (!length.Answered()) {
            conversations_.HostDidNotAnswer();
            continue;
        }
        const auto passed = passedOver_.find(im);
        if (passed != passedOver_.end() && passed->second.length == *length) continue;
        if (!host::ImWindowReady(p.windows, im)) {
            conversations_.WindowOnItsWay();
            continue;
        }
        // The handle is read afresh, as every user of it does, but only once a conversation is
        // about to be read: the idle path makes no profile read.
        if (!handleRead) {
            handle = files::ReadUserHandle(p.profile, p.codec);
            handleRead = true;
        }
        // A read a hung host refused is no empty conversation: it may hold an away reply, so
        // it is neither answered nor passed over until the host answers again.
        bool lastIsUsers = false, repliedSince = false;
        auto incoming = host::ReadIncomingMessages(p.windows, im, handle, &lastIsUsers, &repliedSince);
        if (!incoming.Answered()) {
            conversations_.HostDidNotAnswer();
            continue;
        }
        // Only the user's side wrote since this window was answered or passed over (the person
        // is at it, writing): nothing new from the other side to answer.
        // So too when the user's side wrote last, as it does when an earlier run answered and
        // left the window open for the person. What this run remembers of its own answers is
        // gone after a kill: the conversation itself says it was answered, by the away reply of
        // the user's that follows the other side's last message. That holds when the other side
        // has said nothing at all (a conversation with no incoming line is answered once).
        const auto answeredAt = answeredIncomingCount_.find(im);
        const bool nothingNew = (lastIsUsers && !incoming->empty()) || repliedSince ||
                                (passed != passedOver_.end() && passed->second.incoming == incoming->size()) ||
                                (answeredAt != answeredIncomingCount_.end() && answeredAt->second >= incoming->size());
        if (nothingNew) {
            passedOver_[im] = {*length, incoming->size()};
            continue;
        }
        const std::string who = host::ImCorrespondent(host::GetWindowCaption(p.windows, p.codec, im));
        if (!incoming->empty() && host::IsAutomatedReply(incoming->back())) {
            const auto own = ownReplySeen_.find(im);
            if (own != ownReplySeen_.end() && incoming->size() == own->second) {
                PassOver(im, *length, *incoming, who, LeftOpenWhy::kOwnReplySeen);
                continue;
            }
            // Their machine answered: that counts as an answer to them, once for each such
            // message (a read again after the user wrote in the window finds the same one).
            if (passed == passedOver_.end() || passed->second.incoming != incoming->size()) Remember(who);
            PassOver(im, *length, *incoming, who, LeftOpenWhy::kAutomaticReply);
            continue;
        }
        if (AnsweredWithinPeriod(who)) {
            PassOver(im, *length, *incoming, who, LeftOpenWhy::kWithinPeriod);
            continue;
        }
        passedOver_.erase(im);
        answeredIncoming_ = *std::move(incoming);
        answeredWho_ = who;
        return im;
    }
    return kNoWindow;
}

bool ImResponder::AnsweredWithinPeriod(const std::string& who) const {
    // A conversation whose caption names nobody cannot be told from another person's: it is
    // answered, as every conversation was before the period.
    const std::string key = host::ScreenNameKey(who);
    if (period_ <= 0 || key.empty()) return false;
    const auto last = lastAnswer_.find(key);
    return last != lastAnswer_.end() && platform_.loop.Now() - last->second < period_;
}

void ImResponder::Remember(const std::string& who) {
    if (std::string key = host::ScreenNameKey(who); !key.empty()) lastAnswer_[std::move(key)] = platform_.loop.Now();
}

void ImResponder::AnsweredBefore(const std::string& who, platform::Millis ago) {
    std::string key = host::ScreenNameKey(who);
    if (key.empty() || ago < 0) return;
    const platform::Millis at = platform_.loop.Now() - ago;
    auto [it, added] = lastAnswer_.emplace(std::move(key), at);
    if (!added) it->second = std::max(it->second, at);
}

void ImResponder::PassOver(Hwnd im, int length, const std::vector<std::string>& incoming, const std::string& who,
                           LeftOpenWhy why) {
    passedOver_[im] = {length, incoming.size()};
    if (reportedOpen_.insert(im).second) Tell(AwayKind::kConversationLeftOpen, why, who, incoming);
}

void ImResponder::Tell(AwayKind kind, LeftOpenWhy why, const std::string& who, const std::vector<std::string>& incoming) {
    if (!on_report) return;
    on_report({kind, why, who, incoming.empty() ? std::string() : incoming.front(), platform_.loop.Now(), {}});
}

platform::Millis ImResponder::Answer(Hwnd im) {
    auto& p = platform_;
    // Raised before the reply: RespondToIM already lets events run, ticks of the timer too.
    FlagUp busy(replying_);
    const host::ReplyResult reply = host::RespondToIM(p, im, std::string(host::kAwayReplyPrefix) + (reason_ ? reason_() : std::string()));
    if (reply.typed == host::TypedText::MayBeLost && on_report)
        on_report({AwayKind::kTypedTextMayBeLost, {}, answeredWho_, {}, p.loop.Now(), reply.begun});
    // Not taken: answered later, not closed.
    if (reply == host::ReplyOutcome::NotAnswered) return host::ConversationWatcher::kHostRetryNap;
    // A window the host closed before the press got no reply; the rest of the tick is the same.
    if (reply == host::ReplyOutcome::Sent) {
        answeredIncomingCount_[im] = answeredIncoming_.size();
        ++answered_;
        Remember(answeredWho_);
        Tell(AwayKind::kConversationAnswered, {}, answeredWho_, answeredIncoming_);
    }
    // The person is at the window, writing to them: it is theirs now.
    leaveOpen_ = reply.typed == host::TypedText::Restored || reply == host::ReplyOutcome::PersonTyped;
    if (leaveOpen_) Tell(AwayKind::kConversationLeftOpen, LeftOpenWhy::kReplyBegun, answeredWho_, answeredIncoming_);
    host::Pause(p.loop, kReplyPauseSeconds);
    // The answered window is closed if it is still there: a window in front of it now is
    // another conversation, and waits for a later tick. One that got a new message during the
    // pause stays open too; a later tick reads it like any other. (The other side's away reply
    // may be word for word ours, so messages are counted, not compared.)
    unchecked_ = im;
    return CheckAnswered();
}

platform::Millis ImResponder::CheckAnswered() {
    auto& p = platform_;
    const Hwnd im = unchecked_;
    if (!host::IsIMWindow(p, im)) {
        unchecked_ = kNoWindow;
        return 0;
    }
    const auto after = host::ReadIncomingMessages(p.windows, im, files::ReadUserHandle(p.profile, p.codec));
    // A read the host did not answer says nothing of what came meanwhile: the window is neither
    // closed nor answered again until a read is answered.
    if (!after.Answered()) return host::ConversationWatcher::kHostRetryNap;
    unchecked_ = kNoWindow;
    if (after->size() > answeredIncoming_.size()) {
        if (after->size() == answeredIncoming_.size() + 1 && host::IsAutomatedReply(after->back()))
            ownReplySeen_[im] = after->size();
        return 0;
    }
    // The person began a reply during the pause: the window is theirs, and closing it would take
    // their words with it.
    if (!leaveOpen_) {
        const auto typed = host::ReadPersonsText(p.windows, host::ReplyBox(p.windows, im));
        if (!typed.Answered()) {
            unchecked_ = im;
            return host::ConversationWatcher::kHostRetryNap;
        }
        if (!typed->empty()) {
            leaveOpen_ = true;
            Tell(AwayKind::kConversationLeftOpen, LeftOpenWhy::kReplyBegun, answeredWho_, answeredIncoming_);
        }
    }
    if (leaveOpen_) {
        // Left as a window passed over: looked at again only once their side writes more.
        const auto length = p.windows.WindowTextLength(host::ConversationBox(p.windows, im));
        if (length.Answered()) {
            passedOver_[im] = {*length, after->size()};
            reportedOpen_.insert(im);
        }
        return 0;
    }
    host::CloseWindow(p.windows, im);
    closing_.push_back(im);
    return 0;
}

}  // namespace gi::away
