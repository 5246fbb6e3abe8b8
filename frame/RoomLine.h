#pragma once
#include <string_view>

#include "frame/Program.h"
#include "hostkit/ChatRoom.h"

namespace gi::frame {

// A line of the program's into the room, as every window sends one (hostkit::ChatSend). What
// the person had typed into the room's box and the host did not take back is written into the
// account of the time away, text and all, so it can be typed again: it is never lost unsaid.
hostkit::Delivery SendToRoom(Program& program, std::string_view line);

}  // namespace gi::frame
