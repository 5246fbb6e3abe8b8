#include "hostkit/ChatRoom.h"

#include "hostkit/HostModel.h"

namespace gi::hostkit {

using platform::Hwnd;

Hwnd FindChatRoom(platform::WindowSystem& ws) {
    const Hwnd frame = HostFrame(ws);
    if (frame == platform::kNoWindow) return platform::kNoWindow;
    return FirstDocument(ws, DocumentArea(ws, frame), [&ws](Hwnd w) { return HasChatRoomChildren(ws, w); });
}

Delivery ChatSend(platform::WindowSystem& ws, std::string_view line) {
    const Hwnd room = FindChatRoom(ws);
    const Hwnd input = NthChild(ws, room, host::kRichText, host::kInputBox);
    ws.SendSetText(input, "");
    ws.SendSetText(input, line);
    ws.SendMessageA(input, platform::msg::kChar, host::kEnterChar, 0);
    if (input == platform::kNoWindow) return Delivery::NoRoom;
    return ws.Answering(input) ? Delivery::Sent : Delivery::NotAnswered;
}

}  // namespace gi::hostkit
