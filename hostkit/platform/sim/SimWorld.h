#pragma once
#include "hostkit/platform/Platform.h"
#include "hostkit/platform/sim/SimClipboard.h"
#include "hostkit/platform/sim/SimDesktop.h"
#include "hostkit/platform/sim/SimEventLoop.h"
#include "hostkit/platform/sim/SimFileSystem.h"
#include "hostkit/platform/sim/SimHost.h"
#include "hostkit/platform/sim/SimProfile.h"
#include "hostkit/platform/sim/SimUserInput.h"

namespace gi::platform::sim {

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

}  // namespace gi::platform::sim
