#pragma once
#include <string>

#include "platform/EventLoop.h"

namespace gi::away {

// One row of the account of a time away: what happened, when, and to whom.
enum class AwayKind {
    kStartedByHand,
    kStartedByItself,        // `minutes`: after that many minutes without input
    kStopped,
    kMessageCollected,       // `who` left the "/msg" line `text`
    kConversationAnswered,   // `who`, `text`: the first line of their message
    kConversationLeftOpen,   // `who`, `why`
    kIdleLineDropped,        // `who`: the idler whose line the host did not take
    kTypedTextMayBeLost,     // `text`: what the person had typed into the room's box (`who`
                             // empty) or a reply box (`who`: the conversation's person), which
                             // the host did not take back after the program's own text went out
    kNamedYou,               // `who` said `text` in the room, naming the user's handle
    kFlood,                  // `who` wrote more lines than are answered in a minute: `text` tells
                             // how many, and how many were answered in the room
    kAnswersNotSent,         // `minutes` answers to `who` (names joined by ", ") were not sent:
                             // `text` says why
    kAnswerWaits,            // a confirmation to `who` waited to go out. In the journal only until
                             // it went out (kAnswerDone); one left in the journal at a start was
                             // owed when the program ended, and is shown so
    kAnswerDone,             // journal only: the confirmation to `who` that waited is done with
    // Kept and carried through every rewrite, never read: a record of a kind a newer version
    // wrote (`text`: its payload as stored, so it is written back byte for byte).
    kNewerVersion,
    kNotKept,                // shown only, never stored: the journal could not be written (`text`: why)
    kDamagedSkipped,         // shown only, never stored: `minutes` records of the journal were damaged
};

// A row that tells the person about the account itself: it is shown, never written.
inline bool ShownOnly(AwayKind kind) { return kind == AwayKind::kNotKept || kind == AwayKind::kDamagedSkipped; }

// Why a conversation was left unanswered.
enum class LeftOpenWhy {
    kWithinPeriod,    // the person was answered a short while ago already
    kAutomaticReply,  // the message was itself an automatic reply
    kReplyBegun,      // answered, and left open: the person had begun a reply of their own
    kOwnReplySeen,    // answered, but the reply was read as theirs: the handle is not the screen name
};

struct AwayRow {
    AwayKind kind = AwayKind::kStopped;
    platform::WallTime when;
    std::string who;
    std::string text;  // empty on a kConversationLeftOpen row: the journal marks kOwnReplySeen there
    int minutes = 0;  // kStartedByItself: its minutes; kDamagedSkipped: how many records
    LeftOpenWhy why = LeftOpenWhy::kWithinPeriod;

    bool operator==(const AwayRow& o) const {
        return kind == o.kind && when.utcSeconds == o.when.utcSeconds &&
               when.utcOffsetMinutes == o.when.utcOffsetMinutes && who == o.who && text == o.text &&
               minutes == o.minutes && why == o.why;
    }
};

// What a person reads of a row, without its time; line breaks and tabs in names and texts show
// as blanks, so that each row stays one line.
std::string AwayRowText(const AwayRow& row);

// When, in the user's local time at that moment: "HH:MM" on the local day of `now`,
// "YYYY-MM-DD HH:MM" on any other.
std::string AwayTimeText(platform::WallTime when, platform::WallTime now);

}  // namespace gi::away
