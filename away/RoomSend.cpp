/*
 * Sends through hostkit::ChatSend, then records typed text that may be lost under an empty name,
 * whatever the delivery was.
 */
#include "away/RoomSend.h"

namespace gi::away {

hostkit::Delivery SendToRoom(platform::WindowSystem& windows, hostkit::AwayAccount& account, std::string_view line) {
    const hostkit::ChatSendResult sent = hostkit::ChatSend(windows, line);
    if (sent.typed == hostkit::TypedText::MayBeLost) account.TypedTextMayBeLost({}, sent.lostText);
    return sent.delivery;
}

}  // namespace gi::away
