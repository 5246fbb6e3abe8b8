#include "hostkit/ChatRoom.h"

namespace gi::hostkit {

using platform::Hwnd;

namespace {
bool IsChatRoom(platform::WindowSystem& ws, Hwnd candidate) {
    // All four look-ups are made every time, as the host expects nothing of their order.
    const Hwnd rich = ws.FindWindowExA(candidate, 0, "RICHCNTL", nullptr);
    const Hwnd list = ws.FindWindowExA(candidate, 0, "_AOL_Listbox", nullptr);
    const Hwnd icon = ws.FindWindowExA(candidate, 0, "_AOL_Icon", nullptr);
    const Hwnd label = ws.FindWindowExA(candidate, 0, "_AOL_Static", nullptr);
    return rich && list && icon && label;
}
}  // namespace

Hwnd FindChatRoom(platform::WindowSystem& ws) {
    const Hwnd frame = ws.FindWindowA("AOL Frame25", nullptr);
    if (frame == platform::kNoWindow) return platform::kNoWindow;
    const Hwnd area = ws.FindWindowExA(frame, 0, "MDIClient", nullptr);
    Hwnd candidate = ws.FindWindowExA(area, 0, "AOL Child", nullptr);
    while (true) {
        if (IsChatRoom(ws, candidate)) return candidate;
        if (candidate == platform::kNoWindow) return platform::kNoWindow;
        candidate = ws.FindWindowExA(area, candidate, "AOL Child", nullptr);
    }
}

Delivery ChatSend(platform::WindowSystem& ws, std::string_view line) {
    const Hwnd room = FindChatRoom(ws);
    const Hwnd first = ws.FindWindowExA(room, 0, "RICHCNTL", nullptr);
    const Hwnd input = ws.FindWindowExA(room, first, "RICHCNTL", nullptr);
    ws.SendSetText(input, "");
    ws.SendSetText(input, line);
    ws.SendMessageA(input, platform::msg::kChar, 13, 0);
    if (input == platform::kNoWindow) return Delivery::NoRoom;
    return ws.Answering(input) ? Delivery::Sent : Delivery::NotAnswered;
}

}  // namespace gi::hostkit
