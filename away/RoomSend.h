#pragma once
#include <string_view>

#include "hostkit/AwayAccount.h"
#include "hostkit/ChatRoom.h"

namespace gi::away {

// A line of the program's into the room, as every window and the away session send one
// (hostkit::ChatSend). What the person had typed into the room's box and the host did not take
// back is written into the account of the time away, text and all, so it can be typed again:
// it is never lost unsaid.
hostkit::Delivery SendToRoom(platform::WindowSystem& windows, hostkit::AwayAccount& account, std::string_view line);

}  // namespace gi::away
