#pragma once
#include "hostkit/platform/Platform.h"
#include "hostkit/platform/sim/SimClipboard.h"
#include "hostkit/platform/sim/SimDesktop.h"
#include "hostkit/platform/sim/SimEventLoop.h"
#include "hostkit/platform/sim/SimFileSystem.h"
#include "hostkit/platform/sim/SimHost.h"
#include "hostkit/platform/sim/SimProfile.h"

namespace gi::platform::sim {

// Everything a test needs in one object: the virtual clock and event loop, the simulated
// desktop with the host client on it, profile files, clipboard and files, and the seam that
// the program's code is handed.
struct SimWorld {
    explicit SimWorld(std::string screenName = "Me") : host(desktop, std::move(screenName)) {}

    SimEventLoop loop;
    SimDesktop desktop{loop};
    SimProfile profile;
    SimClipboard clipboard;
    SimFileSystem files;
    SimHost host;
    Platform platform{desktop, profile, loop, clipboard, files, desktop.Codec()};
};

}  // namespace gi::platform::sim
