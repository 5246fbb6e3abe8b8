#pragma once
#include <cstdint>

#include "fault/actors/RoomActor.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// What the program promised before it was killed, against what it reads back when started
// again. The room actor tells the confirmations ("<name> your message was added") the rooms
// saw, the conversations' checker the away replies sent; what was kept is read from the
// journal's bytes on the simulated disk, by the checker's own decoder. Invariants, once the
// program is made again on what the disk held at the kill or the power cut (a row the disk
// refused was told in the account instead, and may be missing):
//  - every "/msg" line confirmed in a room is a "msg" record of the journal and an entry
//    of both AFK lists, none twice: at least as many rows as confirmations, at most as many as
//    "/msg" lines said (a row goes to disk before its confirmation, which a kill, or a room
//    closed before it could be said, keeps from coming), as many entries as rows, the lists
//    holding the rows' senders and lines in order;
//  - every conversation answered is an "answered" record, none twice; a kill inside a
//    handler's wait may leave one more, written as the reply went out.
//  A clear by the person starts the count again from what the room had been told by then.
class RestartChecker {
public:
    RestartChecker(Stage& stage, const RoomActor& room) : s_(stage), room_(room) {}

    // The kill's instant: what the room and the conversations were told by then. `inHandler`:
    // it landed while a handler of the program was waiting; `power`: the power was cut.
    void Killed(bool inHandler, bool power);
    // The program was made again (its AFK window too) on what the disk held at the kill.
    void Restarted();
    // The person answered Yes to Clear's question; the account is emptied next.
    void ClearAnswered();
    // The person cleared the account: what was promised until now is theirs to have removed.
    void Cleared();

private:
    Stage& s_;
    const RoomActor& room_;
    // What the account held when the program last started, and what the room and the
    // conversations had been told by then: later promises add to it.
    std::uint64_t collectedBase_ = 0, confirmedBase_ = 0, leftBase_ = 0;
    std::uint64_t answeredBase_ = 0, repliesBase_ = 0;
    // At the kill: the rows the account must hold, and whether one more of each may be there.
    std::uint64_t collectedDue_ = 0, collectedMost_ = 0, answeredDue_ = 0;
    bool inHandler_ = false, power_ = false;
    // Writes the disk refused by the last start or clear, and between it and the kill.
    std::uint64_t failedBase_ = 0, excused_ = 0;
    // The "msg" rows and the confirmations as the person answered Clear's question; and the
    // confirmations of rows a clear emptied that had not reached the room by then, which may
    // still come after it (a kill drops them with the run that owed them).
    std::uint64_t rowsAtAnswer_ = 0, confirmedAtAnswer_ = 0, carried_ = 0;
};

}  // namespace gi::testing::fault
