#include "frame/RoomLine.h"

#include <utility>

namespace gi::frame {

away::RoomWay::Outcome SendToRoom(Program& program, std::string_view line, away::RoomWay::Done done) {
    return program.Away().Room().Send(line, std::move(done));
}

}  // namespace gi::frame
