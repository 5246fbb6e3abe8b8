#pragma once
#include "platform/Platform.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimEventLoop.h"
#include "platform/sim/SimFileSystem.h"
#include "host/sim/SimHost.h"
#include "platform/sim/SimProfile.h"
#include "platform/sim/SimUserInput.h"

namespace gi::host::sim {

using namespace platform::sim;

// Everything a test needs in one object: the virtual clock and event loop, the simulated
// desktop with the host client on it, profile files, clipboard and files, and the seam that
// the program's code is handed.
struct SimWorld {
    explicit SimWorld(std::string screenName = "Me") : host(desktop, std::move(screenName)) {}
    // A second user's desktop on the clock and event loop of `shared`: two programs then run on
    // one time line and interleave their events, waits inside waits, as two programs on one
    // machine do. For two users whose hosts talk to each other.
    SimWorld(SimWorld& shared, std::string screenName) : loop(shared.loop), host(desktop, std::move(screenName)) {}
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

private:
    SimEventLoop ownLoop_;

public:
    SimEventLoop& loop{ownLoop_};
    SimDesktop desktop{loop};
    SimProfile profile;
    SimClipboard clipboard;
    SimFileSystem files;
    SimHost host;
    SimUserInput input{loop};
    Platform platform{desktop, profile, loop, clipboard, files, desktop.Codec(), input};
};

}  // namespace gi::host::sim
