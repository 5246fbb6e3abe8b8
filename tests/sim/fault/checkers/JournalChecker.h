#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fault/actors/HostActor.h"
#include "fault/JournalBytes.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// The away journal's bytes on the simulated disk (read with the checker's own decoder), against
// what the rooms were told and what the account box Form3.Text5 shows. It looks at every window
// call and step. Invariants:
//  - when a room hears the machine's announcement, a start record is already on the disk (the
//    row first, then the room), unless the disk refused a write: since the program's start, the
//    announcements heard are no more than the start records and refused writes (an announcement
//    may wait its turn into the room, behind the next start's record);
//  - when a room hears "<name> your message was added", as many "msg" records are on the disk as
//    confirmations were said, but for no more than the writes the disk refused, which the
//    account box told: "Not kept on disk: <reason>" once for a run of failures, not again until
//    the journal took a record;
//  - a row the box adds shows the local time of the moment it was added, as "HH:MM" (its day is
//    today, in the user's time zone, whatever day it is in UTC);
//  - when the program starts, the box shows the newest records of the journal, each once, each
//    with its local time, "HH:MM" only on the local day of the start, the date on any other.
class JournalChecker {
public:
    JournalChecker(Stage& stage, HostActor& host) : s_(stage), host_(host) {}

    void Look();
    // The program was made again on what the disk holds: counting starts afresh from there.
    void Restarted();
    // The person answered Yes to Clear's question; the account is emptied next.
    void ClearAnswered();
    // The person cleared the account.
    void Cleared();

private:
    void Read();
    // Records of `kind` on the disk now (all of them for an empty kind).
    std::size_t Count(std::string_view kind) const;
    void LookAtBox();
    void OnProgramLine(const std::string& text);

    Stage& s_;
    HostActor& host_;
    std::map<const host::sim::SimHost*, std::size_t> linesSeen_;
    std::string bytes_;
    // The records of the whole lines read so far, and of what follows the last line break.
    std::vector<JournalEntry> lined_, tail_;
    std::size_t linedUpTo_ = 0;
    bool grew_ = false;  // the journal took a record since the last look
    // Since the start (or the clear): the start records and refused writes are counted from
    // these, and the announcements heard; what a clear left owed is carried.
    std::size_t startsAtAnnouncement_ = 0;
    std::uint64_t failedAtAnnouncement_ = 0;
    std::uint64_t announced_ = 0, carried_ = 0;
    bool rewritten_ = false;  // the journal was rewritten past its bound since the start
    std::uint64_t AnnouncementsAllowed() const;
    // Since the last start or clear: "msg" records then, confirmations since, writes refused
    // by then, the box's notes of refusals since.
    std::size_t msgBase_ = 0;
    std::uint64_t confirmed_ = 0, failedAtStart_ = 0;
    // Confirmations of rows a clear emptied that had not reached the room by then.
    std::uint64_t confirmationsCarried_ = 0;
    // The "/msg" rows since the last start or clear as the person answered Clear's question:
    // rows written while the question was up are on the disk by then, unseen by any look.
    std::size_t msgRowsAtAnswer_ = 0;
    int notesSinceStart_ = 0;
    // The box as last looked at, and when.
    std::string box_;
    platform::Millis boxAt_ = 0;
    int notesSinceKept_ = 0;
};

}  // namespace gi::testing::fault
