#pragma once
#include <functional>
#include <string>

#include "app/Program.h"

namespace gi::testing::fault {

// The few things the simulation reads from inside the program rather than from what a person
// sees (the controls by their names, the room, the desktop, the disk's bytes, the clock): the
// AFK machine's running state, which no control shows at every instant. Kept in this one file so
// that a change to where the program keeps that state is followed here alone.
namespace view {

// The AFK machine started by itself and has not stopped.
bool AfkStartedByItself(app::Program& program);
// The minutes the away watch uses now.
int AfkMinutes(app::Program& program);
// The AFK machine's scanner is watching the room.
bool AfkScanning(app::Program& program);
// A reply of the AFK machine is between its send and its close.
bool AfkReplying(app::Program& program);
// `seen` hears every line the AFK machine's scanner reports, before the machine handles it.
void WatchAfkLines(app::Program& program, std::function<void(const std::string& name, const std::string& said)> seen);

}  // namespace view
}  // namespace gi::testing::fault
