#pragma once
// The ChatSend of the version before the person's typed text was kept: the three messages, no
// read, nothing put back. The benchmarks run it beside today's, in the same run.
#include <string_view>

#include "hostkit/ChatRoom.h"
#include "hostkit/HostModel.h"
#include "hostkit/HostNames.h"

namespace gi::bench {

inline hostkit::Delivery BeforeChatSend(platform::WindowSystem& ws, std::string_view line) {
    const platform::Hwnd room = hostkit::FindChatRoom(ws);
    const platform::Hwnd input = hostkit::NthChild(ws, room, hostkit::host::kRichText, hostkit::host::kInputBox);
    static_cast<void>(ws.SendSetText(input, ""));
    const bool set = ws.SendSetText(input, line).Answered();
    const bool entered = ws.SendMessageA(input, platform::msg::kChar, hostkit::host::kEnterChar, 0).Answered();
    if (input == platform::kNoWindow) return hostkit::Delivery::NoRoom;
    return set && entered ? hostkit::Delivery::Sent : hostkit::Delivery::NotAnswered;
}

}  // namespace gi::bench
