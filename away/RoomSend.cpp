#include "away/RoomSend.h"

namespace gi::away {

host::Delivery SendToRoom(platform::WindowSystem& windows, AwayAccount& account, std::string_view line) {
    const host::ChatSendResult sent = host::ChatSend(windows, line);
    if (sent.typed == host::TypedText::MayBeLost) account.TypedTextMayBeLost({}, sent.lostText);
    return sent.delivery;
}

}  // namespace gi::away
