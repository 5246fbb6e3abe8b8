#pragma once
#include <string_view>

#include "away/RoomWay.h"
#include "frame/Program.h"

namespace gi::frame {

// A line of the program's into the room, as every window sends one: through the away session's
// one way into the room (away/RoomWay.h), paced with every other line the program says there.
// `done` hears what became of it, at once or, when it had to wait, once it went out.
away::RoomWay::Outcome SendToRoom(Program& program, std::string_view line, away::RoomWay::Done done = {});

}  // namespace gi::frame
