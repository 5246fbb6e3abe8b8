#pragma once
#include <cstdint>
#include <optional>

#include "fault/actors/PersonActor.h"
#include "fault/checkers/ReportedLinesChecker.h"
#include "fault/Stage.h"

namespace gi::testing::fault {

// The AFK window's away watch against what the person really did (the person actor's own record
// of their input, never the program's reading of it). It looks at every window call, event and
// step, and before every reading of the last input, so a start or stop is seen before anything
// else happens. Invariants:
//  - a start by itself comes only with the box ticked, the machine not running, a reading of the
//    last input that answered, and the person truly idle for the minutes in use; the window then
//    says "Started by itself after N minutes away" and its box shows those minutes;
//  - it comes: ticked, the machine stopped and the person idle for the minutes, it starts within
//    the watch's longest look and some slack;
//  - a machine that started by itself stops (or is taken over by the person's Start) only after
//    the person's input since the start, and it does stop within a few seconds of that input;
//  - when it stops, the window's summary counts the "/msg" lines collected and the instant
//    messages answered meanwhile; it is emptied only by the person's Start;
//  - the tick and the minutes in use (always 1 to 240) are what the profile keeps.
class AwayChecker {
public:
    AwayChecker(Stage& stage, const PersonActor& person, const ReportedLinesChecker& lines)
        : s_(stage), person_(person), lines_(lines) {}

    // A moment to look for a start or a stop.
    void Look();
    // After every step and event: the starts and stops that are due.
    void CheckDue();
    // After every step: what the profile keeps.
    void CheckKept();
    // The program was killed and made again: nothing of its away watch runs any more.
    void Restarted();
    // The person answered Yes to Clear: what was counted until now goes if the clear works.
    void ClearAnswered();
    // The account was emptied, as it was when the person answered: a machine that started by
    // itself before counts its summary from the rows after that moment.
    void Cleared();

private:
    void OnStart(bool wasRunning);
    void OnEnd();

    Stage& s_;
    const PersonActor& person_;
    const ReportedLinesChecker& lines_;
    bool byItself_ = false;
    std::uint64_t pressesSeen_ = 0;  // the person's presses of Start or Stop by the last look
    bool running_ = false;
    // Since when a start by itself could have come (box ticked, machine stopped, input readable).
    std::optional<platform::Millis> armedSince_;
    // The start by itself now running: when, and what had happened by then.
    platform::Millis startedAt_ = 0;
    std::uint64_t inputsAtStart_ = 0;
    std::size_t messagesAtStart_ = 0;
    std::uint64_t repliesAtStart_ = 0;
    bool replyingAtStart_ = false;
    // What had happened when the person answered Yes to Clear.
    std::size_t messagesAtClear_ = 0;
    std::uint64_t repliesAtClear_ = 0;
    // The person's first input after that start, as first seen.
    std::optional<platform::Millis> backAt_;
};

}  // namespace gi::testing::fault
