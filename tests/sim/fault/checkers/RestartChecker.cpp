#include "fault/checkers/RestartChecker.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fault/JournalBytes.h"
#include "afk/Form3.h"
#include "away/AwayJournal.h"

namespace gi::testing::fault {

void RestartChecker::Killed(bool inHandler, bool power) {
    power_ = power;
    const std::uint64_t confirmed = room_.Confirmations() - confirmedBase_;
    collectedDue_ = collectedBase_ + confirmed - std::min(carried_, confirmed);
    collectedMost_ = collectedBase_ + (room_.MessagesLeft() - leftBase_);
    answeredDue_ = answeredBase_ + (s_.result.replies - repliesBase_);
    // A row the disk refused was told in the account and not kept: one fewer may be there.
    excused_ = s_.world.files.FailedWrites() - failedBase_;
    inHandler_ = inHandler;
}

void RestartChecker::ClearAnswered() {
    rowsAtAnswer_ = CountKind(ReadJournal(s_.world.files.Read(kJournalPath)), "msg");
    confirmedAtAnswer_ = room_.Confirmations();
}

void RestartChecker::Cleared() {
    // Confirmations still owed for the rows emptied now: those rows were written, but not yet
    // confirmed in the room, by the answer (nothing of the program runs between it and the clear).
    std::uint64_t confirmed = confirmedAtAnswer_ - confirmedBase_;
    const std::uint64_t paid = std::min(carried_, confirmed);
    carried_ -= paid;
    confirmed -= paid;
    const std::uint64_t rows = rowsAtAnswer_ > collectedBase_ ? rowsAtAnswer_ - collectedBase_ : 0;
    carried_ += rows > confirmed ? rows - confirmed : 0;
    s_.Counted();
    const auto entries = ReadJournal(s_.world.files.Read(kJournalPath));
    if (!entries.empty())
        return s_.Fail("the account was cleared, yet its journal holds " + std::to_string(entries.size()) + " records");
    collectedBase_ = answeredBase_ = 0;
    confirmedBase_ = room_.Confirmations();
    leftBase_ = room_.MessagesLeft();
    repliesBase_ = s_.result.replies;
    failedBase_ = s_.world.files.FailedWrites();
}

void RestartChecker::Restarted() {
    auto& afk = s_.program->Afk();
    std::vector<std::string> senders, lines;
    // What the disk holds, as the checker reads its bytes; the lists show what a start keeps of
    // it, the newest rows.
    const auto entries = ReadJournal(s_.world.files.Read(kJournalPath));
    for (const auto& entry : AccountRows(entries, away::AwayJournal::kMaxRows)) {
        if (entry.kind != "msg") continue;
        senders.push_back(entry.who);
        lines.push_back(entry.text);
    }
    const std::uint64_t collected = CountKind(entries, "msg");
    const std::uint64_t answered = CountKind(entries, "answered");
    const std::uint64_t extra = inHandler_ ? 1 : 0;
    const std::string after =
        std::string("after ") + (power_ ? "a power cut" : "a kill") + (inHandler_ ? " inside a handler: " : ": ");
    s_.Counted();
    if (collected + excused_ < collectedDue_)
        return s_.Fail(after + std::to_string(collectedDue_) + " \"/msg\" lines were confirmed in the room, the journal holds " +
                       std::to_string(collected) + " of them (" + std::to_string(excused_) + " writes refused meanwhile)");
    s_.Counted();
    if (collected > collectedMost_)
        return s_.Fail(after + "the journal holds " + std::to_string(collected) + " collected messages, more than the " +
                       std::to_string(collectedMost_) + " \"/msg\" lines said since the start or the clear before: a row kept twice, or back after a clear");
    s_.Counted();
    if (afk.List1.Items() != senders || afk.List2.Items() != lines)
        return s_.Fail(after + "the AFK lists hold " + std::to_string(afk.List1.ListCount()) + " and " +
                       std::to_string(afk.List2.ListCount()) + " entries, not the " + std::to_string(senders.size()) +
                       " collected messages of the journal's newest rows, in order");
    s_.Counted();
    if (answered + excused_ < answeredDue_ || answered > answeredDue_ + extra)
        return s_.Fail(after + std::to_string(answeredDue_) + " conversations were answered, the journal holds " +
                       std::to_string(answered) + " of them");
    collectedBase_ = collected;
    confirmedBase_ = room_.Confirmations();
    leftBase_ = room_.MessagesLeft();
    answeredBase_ = answered;
    repliesBase_ = s_.result.replies;
    failedBase_ = s_.world.files.FailedWrites();
    carried_ = 0;
}

}  // namespace gi::testing::fault
