#include "RestartChecker.h"

#include <string>
#include <vector>

#include "afk/Form3.h"
#include "hostkit/AwayAccount.h"

namespace gi::testing::fault {

using hostkit::AwayKind;

void RestartChecker::Killed(bool inHandler) {
    collectedDue_ = collectedBase_ + (room_.Confirmations() - confirmedBase_);
    collectedMost_ = collectedBase_ + (room_.MessagesLeft() - leftBase_);
    answeredDue_ = answeredBase_ + (s_.result.replies - repliesBase_);
    inHandler_ = inHandler;
}

void RestartChecker::Cleared() {
    s_.Counted();
    if (!s_.program->Away().Account().Rows().empty())
        return s_.Fail("the account was cleared, yet holds " + std::to_string(s_.program->Away().Account().Rows().size()) +
                       " rows");
    collectedBase_ = answeredBase_ = 0;
    confirmedBase_ = room_.Confirmations();
    leftBase_ = room_.MessagesLeft();
    repliesBase_ = s_.result.replies;
}

void RestartChecker::Restarted() {
    auto& p = *s_.program;
    auto& afk = p.Afk();
    std::vector<std::string> senders, lines;
    std::uint64_t answered = 0;
    for (const auto& row : p.Away().Account().Rows()) {
        if (row.kind == AwayKind::kMessageCollected) {
            senders.push_back(row.who);
            lines.push_back(row.text);
        } else if (row.kind == AwayKind::kConversationAnswered) {
            ++answered;
        }
    }
    const std::uint64_t collected = senders.size();
    const std::uint64_t extra = inHandler_ ? 1 : 0;
    const std::string after = inHandler_ ? "after a kill inside a handler: " : "after a kill: ";
    s_.Counted();
    if (collected < collectedDue_)
        return s_.Fail(after + std::to_string(collectedDue_) + " \"/msg\" lines were confirmed in the room, the account holds " +
                       std::to_string(collected) + " of them");
    s_.Counted();
    if (collected > collectedMost_)
        return s_.Fail(after + "the account holds " + std::to_string(collected) + " collected messages, more than the " +
                       std::to_string(collectedMost_) + " \"/msg\" lines said since the start or the clear before: a row kept twice, or back after a clear");
    s_.Counted();
    if (afk.List1.Items() != senders || afk.List2.Items() != lines)
        return s_.Fail(after + "the AFK lists hold " + std::to_string(afk.List1.ListCount()) + " and " +
                       std::to_string(afk.List2.ListCount()) + " entries, not the account's " + std::to_string(collected) +
                       " collected messages in order");
    s_.Counted();
    if (answered < answeredDue_ || answered > answeredDue_ + extra)
        return s_.Fail(after + std::to_string(answeredDue_) + " conversations were answered, the account holds " +
                       std::to_string(answered) + " of them");
    collectedBase_ = collected;
    confirmedBase_ = room_.Confirmations();
    leftBase_ = room_.MessagesLeft();
    answeredBase_ = answered;
    repliesBase_ = s_.result.replies;
}

}  // namespace gi::testing::fault
