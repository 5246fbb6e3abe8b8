#pragma once
#include <string>
#include <vector>

#include "fault/Stage.h"

namespace gi::testing::fault {

// The stated bounds, in program time. A person's act returns within an instant-message switch's
// two waits (30 s each) and some slack for the handlers that run inside them, plus the time the
// person leaves each of its boxes open (at most Change Handle's four: the menu, the input box,
// the box saying a refused handle was not stored, the box naming the new handle). A handler of
// the program's own (a timer's tick) returns within the same slack, plus the same time for the
// boxes it shows: a box a handler opens inside the person's own box (the recorder's "not kept on
// disk" inside the watcher's tick) waits for the same person, at the same pace.
inline constexpr platform::Millis kOperationBound = 75'000;
inline constexpr platform::Millis kBoxesPerAct = 4;

// Invariant: every event's own time (its nested events left out) stays within its bound, so no
// wait of the program is unbounded and a hung host costs each handler at most its calls'
// timeouts. An event is a handler of the program's own, a step of an actor, or one line's
// handling that the watcher handed a window with others.
class TimeBoundChecker {
public:
    explicit TimeBoundChecker(Stage& stage) : s_(stage) {}

    void Begin(std::string what, platform::Millis bound = kOperationBound);
    // The event running now is a step: its bound and name are the step's.
    void Bind(std::string what, platform::Millis bound);
    void End();

private:
    // An event that is running: its start, the time its nested events took, and its bound.
    struct Frame {
        platform::Millis start;
        platform::Millis nested;
        platform::Millis bound;
        std::string what;
    };

    Stage& s_;
    std::vector<Frame> events_;
};

}  // namespace gi::testing::fault
