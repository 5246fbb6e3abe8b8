#include "host/ChatRoom.h"

#include "host/HostModel.h"
#include "platform/CrashReport.h"

namespace gi::host {

using platform::Hwnd;

Hwnd FindChatRoom(platform::WindowSystem& ws) {
    const Hwnd frame = HostFrame(ws);
    if (frame == platform::kNoWindow) return platform::kNoWindow;
    return FirstDocument(ws, DocumentArea(ws, frame), [&ws](Hwnd w) { return HasChatRoomChildren(ws, w); });
}

ChatSendResult ChatSend(platform::WindowSystem& ws, std::string_view line) {
    const Hwnd room = FindChatRoom(ws);
    const Hwnd input = NthChild(ws, room, names::kRichText, names::kInputBox);
    // Read last, after every look-up, so that the person's keys have the least time to land
    // between this read and the empty below (a key the host takes in between is lost: the host
    // is free between any two of the program's messages, and no message empties a box only if
    // it still holds what was read).
    const auto typed = input == platform::kNoWindow ? platform::HostReply<std::string>::Answer({})
                                                    : ReadPersonsText(ws, input);
    if (!typed.Answered()) return {Delivery::NotAnswered, TypedText::None, {}};
    // All three are sent whatever the host made of the one before. The line went out when the
    // host took its text and its Enter; the emptying only keeps the person's text out of it.
    static_cast<void>(ws.SendSetText(input, ""));
    const bool set = ws.SendSetText(input, line).Answered();
    const bool entered = ws.SendMessageA(input, platform::msg::kChar, names::kEnterChar, 0).Answered();
    if (input == platform::kNoWindow) return {Delivery::NoRoom, TypedText::None, {}};
    ChatSendResult result{set && entered ? Delivery::Sent : Delivery::NotAnswered, TypedText::None, {}};
    // Only that a line went, never what it said: the report a crash leaves is sent to others.
    platform::NoteStep({set && entered ? "line sent to the room" : "line to the room not answered"});
    // Whatever of the three the host took, the box may hold the line now: it is not the
    // person's, and is never put back as theirs.
    LeftInBox(ws, input, line);
    result.typed = PutBack(ws, input, *typed);
    if (result.typed == TypedText::MayBeLost) result.lostText = *typed;
    return result;
}

}  // namespace gi::host
