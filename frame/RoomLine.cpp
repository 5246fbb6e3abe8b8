#include "frame/RoomLine.h"

#include "away/RoomSend.h"

namespace gi::frame {

host::Delivery SendToRoom(Program& program, std::string_view line) {
    return away::SendToRoom(program.Platform().windows, program.Away().Account(), line);
}

}  // namespace gi::frame
