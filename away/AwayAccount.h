#pragma once
#include <deque>
#include <functional>
#include <string>

#include "away/AwayJournal.h"
#include "away/AwayRow.h"
#include "platform/EventLoop.h"

namespace gi::away {

// The account of the time away as the person reads it: the one copy of its rows in memory, fed
// from the journal at the start and then by each event as it happens, each stamped with the wall
// clock and written to the journal before it is kept (and before any caller confirms it to
// anyone). The journal is only its store: when the file reaches its bound, these rows are what
// it is rewritten with.
//
// A row the journal could not take is still kept and shown; the first such failure adds a
// "Not kept on disk" row with the platform's reason, once, until an append works again. At most
// AwayJournal::kMaxRows rows are kept, the newest. Reading back, damaged records are told in one
// row, and a newer version's rows are kept (and written back at a rewrite).
class AwayAccount {
public:
    AwayAccount(platform::EventLoop& clock, AwayJournal& journal);

    // Reads the journal: the rows it holds replace those in memory. A journal that cannot be
    // read is told in a "Not kept on disk" row.
    void Load();

    // Each returns whether the row is on disk.
    bool StartedByHand();
    bool StartedByItself(int minutes);
    bool Stopped();
    bool MessageCollected(const std::string& who, const std::string& what);
    bool ConversationAnswered(const std::string& who, const std::string& firstLine);
    bool ConversationLeftOpen(const std::string& who, LeftOpenWhy why);
    bool IdleLineDropped(const std::string& idler);
    // `who`: empty for the room's input box, else the person of the conversation.
    bool TypedTextMayBeLost(const std::string& who, const std::string& typed);
    bool NamedYou(const std::string& who, const std::string& said);
    // `text`: what the flood was, after the name ("left 40 messages in a minute: ...").
    bool Flood(const std::string& who, const std::string& text);
    bool AnswersNotSent(const std::string& who, int count, const std::string& why);
    // A confirmation to `who` waits to go out, and later is done with (sent, or not sent at all
    // and told in its own row). Written to the journal only: the account shows neither, but a
    // start that finds one waiting without its end shows it as owed when the program ended.
    bool AnswerWaits(const std::string& who);
    bool AnswerDone(const std::string& who);

    // Empties the account, and the journal with it; false (the rows stay) if the journal could
    // not be emptied.
    bool Clear();

    const std::deque<AwayRow>& Rows() const { return rows_; }
    // Each row as shown: its time (relative to today by the clock) and what happened.
    std::string Line(const AwayRow& row) const;

    // The away session's sink: each row as it is added (the note of a failure too). Not called
    // by Load or Clear, after which a view draws Rows() afresh.
    std::function<void(const AwayRow&)> on_row;

private:
    bool Add(AwayRow row);
    bool Note(AwayRow row);
    void Keep(AwayRow row);

    platform::EventLoop& clock_;
    AwayJournal& journal_;
    std::deque<AwayRow> rows_;
    bool failureTold_ = false;
};

}  // namespace gi::away
