#pragma once
// The ChatSend of the version before the person's typed text was kept: the three messages, no
// read, nothing put back. The benchmarks run it beside today's, in the same run.
#include <string_view>

#include "host/ChatRoom.h"
#include "host/HostModel.h"
#include "host/HostNames.h"

namespace gi::bench {

inline host::Delivery BeforeChatSend(platform::WindowSystem& ws, std::string_view line) {
    const platform::Hwnd room = host::FindChatRoom(ws);
    const platform::Hwnd input = host::NthChild(ws, room, host::names::kRichText, host::names::kInputBox);
    static_cast<void>(ws.SendSetText(input, ""));
    const bool set = ws.SendSetText(input, line).Answered();
    const bool entered = ws.SendMessageA(input, platform::msg::kChar, host::names::kEnterChar, 0).Answered();
    if (input == platform::kNoWindow) return host::Delivery::NoRoom;
    return set && entered ? host::Delivery::Sent : host::Delivery::NotAnswered;
}

}  // namespace gi::bench
