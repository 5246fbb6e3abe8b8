#pragma once
#include <string>
#include <string_view>

#include "host/TypedText.h"
#include "platform/WindowSystem.h"

namespace gi::host {

// The front-most document window of the host that has a rich-text box, a list box, an icon
// and a static child: the open chat room. 0 when there is none.
platform::Hwnd FindChatRoom(platform::WindowSystem& ws);

// What became of a line.
enum class Delivery {
    Sent,        // the host took the three messages
    NoRoom,      // no chat room (or no input box) was open
    NotAnswered  // the host did not answer: the line is dropped, never delivered late
};

struct ChatSendResult {
    Delivery delivery = Delivery::NoRoom;
    // What became of a line the person had half typed into the room's input box.
    TypedText typed = TypedText::None;
    std::string lostText;  // MayBeLost: what the person had typed

    bool operator==(Delivery d) const { return delivery == d; }
};

// Puts a complete line into the chat room's input box and presses Enter there, as a person
// would. Finds the room afresh on every call; with no room the line is lost. Into a host that
// stopped answering it waits at most one call's bound, and not at all while the host is
// counted hung; a caller that cares learns it from the result.
//
// The box is the person's too: what they had typed and not sent is read just before the box is
// emptied, and put back once the line went out, with the caret at its end, so they type on
// where they were. A host that does not answer that read is sent nothing: a box whose text is
// unknown is not emptied.
ChatSendResult ChatSend(platform::WindowSystem& ws, std::string_view line);

}  // namespace gi::host
