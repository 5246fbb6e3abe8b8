#include "frame/RoomLine.h"

namespace gi::frame {

hostkit::Delivery SendToRoom(Program& program, std::string_view line) {
    const hostkit::ChatSendResult sent = hostkit::ChatSend(program.Platform().windows, line);
    if (sent.typed == hostkit::TypedText::MayBeLost) program.Account().TypedTextMayBeLost({}, sent.lostText);
    return sent.delivery;
}

}  // namespace gi::frame
