#pragma once
#include <string_view>

#include "hostkit/platform/WindowSystem.h"

namespace gi::hostkit {

// The front-most document window of the host that has a rich-text box, a list box, an icon
// and a static child: the open chat room. 0 when there is none.
platform::Hwnd FindChatRoom(platform::WindowSystem& ws);

// Puts a complete line into the chat room's input box and presses Enter there, as a person
// would. Finds the room afresh on every call; with no room the line is lost, silently.
void ChatSend(platform::WindowSystem& ws, std::string_view line);

}  // namespace gi::hostkit
