#pragma once
#include <string_view>

#include "hostkit/platform/WindowSystem.h"

namespace gi::hostkit {

// The front-most document window of the host that has a rich-text box, a list box, an icon
// and a static child: the open chat room. 0 when there is none.
platform::Hwnd FindChatRoom(platform::WindowSystem& ws);

// What became of a line.
enum class Delivery {
    Sent,        // the host took the three messages
    NoRoom,      // no chat room (or no input box) was open
    NotAnswered  // the host did not answer: the line is dropped, never delivered late
};

// Puts a complete line into the chat room's input box and presses Enter there, as a person
// would. Finds the room afresh on every call; with no room the line is lost. Into a host that
// stopped answering it waits at most one call's bound, and not at all while the host is
// counted hung; a caller that cares learns it from the result.
Delivery ChatSend(platform::WindowSystem& ws, std::string_view line);

}  // namespace gi::hostkit
