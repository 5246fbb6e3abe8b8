#include "away/AwayAccount.h"

#include <vector>


namespace gi::away {
namespace {

AwayRow Row(AwayKind kind, std::string who = {}, std::string text = {}) {
    AwayRow row;
    row.kind = kind;
    row.who = std::move(who);
    row.text = std::move(text);
    return row;
}

}  // namespace

AwayAccount::AwayAccount(platform::EventLoop& clock, AwayJournal& journal) : clock_(clock), journal_(journal) {}

void AwayAccount::Load() {
    auto loaded = journal_.Load();
    // A confirmation that waited and was done with leaves nothing to show; one still waiting
    // was owed when the program ended. Each end closes the latest wait before it for the same
    // person, so one owed by an earlier run stays owed.
    std::vector<bool> shown(loaded.rows.size(), true);
    for (std::size_t i = 0; i < loaded.rows.size(); ++i) {
        if (loaded.rows[i].kind != AwayKind::kAnswerDone) continue;
        shown[i] = false;
        for (std::size_t j = i; j-- > 0;)
            if (shown[j] && loaded.rows[j].kind == AwayKind::kAnswerWaits && loaded.rows[j].who == loaded.rows[i].who) {
                shown[j] = false;
                break;
            }
    }
    rows_.clear();
    for (std::size_t i = 0; i < loaded.rows.size(); ++i)
        if (shown[i]) rows_.push_back(std::move(loaded.rows[i]));
    while (rows_.size() > AwayJournal::kMaxRows) rows_.pop_front();
    failureTold_ = false;
    if (loaded.damaged > 0) {
        AwayRow note = Row(AwayKind::kDamagedSkipped);
        note.minutes = static_cast<int>(loaded.damaged);
        note.when = clock_.WallClock();
        rows_.push_back(std::move(note));
    }
    if (loaded.status == platform::FileRead::Status::kUnreadable) {
        AwayRow note = Row(AwayKind::kNotKept, {}, "the earlier account could not be read: " + loaded.reason);
        note.when = clock_.WallClock();
        rows_.push_back(std::move(note));
    }
}

bool AwayAccount::Add(AwayRow row) {
    row.when = clock_.WallClock();
    // A rewrite that fails leaves the old file, and is tried again at the next row.
    if (journal_.NeedsRewrite()) (void)journal_.Rewrite(rows_);
    const auto appended = journal_.Append(row);
    if (appended.ok) {
        failureTold_ = false;
    } else if (!failureTold_) {
        failureTold_ = true;
        AwayRow note = Row(AwayKind::kNotKept, {}, appended.reason);
        note.when = row.when;
        Keep(std::move(note));
    }
    Keep(std::move(row));
    return appended.ok;
}

void AwayAccount::Keep(AwayRow row) {
    rows_.push_back(std::move(row));
    if (rows_.size() > AwayJournal::kMaxRows) rows_.pop_front();
    if (on_row) on_row(rows_.back());
}

bool AwayAccount::StartedByHand() { return Add(Row(AwayKind::kStartedByHand)); }

bool AwayAccount::StartedByItself(int minutes) {
    AwayRow row = Row(AwayKind::kStartedByItself);
    row.minutes = minutes;
    return Add(std::move(row));
}

bool AwayAccount::Stopped() { return Add(Row(AwayKind::kStopped)); }

bool AwayAccount::MessageCollected(const std::string& who, const std::string& what) {
    return Add(Row(AwayKind::kMessageCollected, who, what));
}

bool AwayAccount::ConversationAnswered(const std::string& who, const std::string& firstLine) {
    return Add(Row(AwayKind::kConversationAnswered, who, firstLine));
}

bool AwayAccount::ConversationLeftOpen(const std::string& who, LeftOpenWhy why) {
    AwayRow row = Row(AwayKind::kConversationLeftOpen, who);
    row.why = why;
    return Add(std::move(row));
}

bool AwayAccount::IdleLineDropped(const std::string& idler) { return Add(Row(AwayKind::kIdleLineDropped, idler)); }

bool AwayAccount::TypedTextMayBeLost(const std::string& who, const std::string& typed) {
    return Add(Row(AwayKind::kTypedTextMayBeLost, who, typed));
}

bool AwayAccount::NamedYou(const std::string& who, const std::string& said) {
    return Add(Row(AwayKind::kNamedYou, who, said));
}

bool AwayAccount::Flood(const std::string& who, const std::string& text) {
    return Add(Row(AwayKind::kFlood, who, text));
}

bool AwayAccount::AnswersNotSent(const std::string& who, int count, const std::string& why) {
    AwayRow row = Row(AwayKind::kAnswersNotSent, who, why);
    row.minutes = count;
    return Add(std::move(row));
}

bool AwayAccount::AnswerWaits(const std::string& who) { return Note(Row(AwayKind::kAnswerWaits, who)); }
bool AwayAccount::AnswerDone(const std::string& who) { return Note(Row(AwayKind::kAnswerDone, who)); }

bool AwayAccount::Note(AwayRow row) {
    row.when = clock_.WallClock();
    if (journal_.NeedsRewrite()) (void)journal_.Rewrite(rows_);
    // A note the journal refused costs only what a kill would then tell: nothing is shown.
    return journal_.Append(row).ok;
}

bool AwayAccount::Clear() {
    if (!journal_.Clear().ok) return false;
    rows_.clear();
    failureTold_ = false;
    return true;
}

std::string AwayAccount::Line(const AwayRow& row) const {
    return AwayTimeText(row.when, clock_.WallClock()) + "  " + AwayRowText(row);
}

}  // namespace gi::away
