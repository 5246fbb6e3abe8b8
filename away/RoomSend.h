#pragma once
#include <string_view>

#include "away/AwayAccount.h"
#include "host/ChatRoom.h"

namespace gi::away {

// A line of the program's into the room, as every window and the away session send one
// (host::ChatSend). What the person had typed into the room's box and the host did not take
// back is written into the account of the time away, text and all, so it can be typed again:
// it is never lost unsaid.
host::Delivery SendToRoom(platform::WindowSystem& windows, AwayAccount& account, std::string_view line);

}  // namespace gi::away
