#pragma once
#include <string_view>

#include "frame/Program.h"
#include "host/ChatRoom.h"

namespace gi::frame {

// A line of the program's into the room, as every window sends one (away/RoomSend.h: what the
// person had typed into the room's box and the host did not take back goes into the account).
host::Delivery SendToRoom(Program& program, std::string_view line);

}  // namespace gi::frame
