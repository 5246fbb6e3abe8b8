#pragma once
#include "hostkit/platform/AnsiCodec.h"
#include "hostkit/platform/Clipboard.h"
#include "hostkit/platform/EventLoop.h"
#include "hostkit/platform/FileSystem.h"
#include "hostkit/platform/Profile.h"
#include "hostkit/platform/UserInput.h"
#include "hostkit/platform/WindowSystem.h"

namespace gi::platform {

// The whole seam, handed to every window and operation of the program.
struct Platform {
    WindowSystem& windows;
    Profile& profile;
    EventLoop& loop;
    Clipboard& clipboard;
    FileSystem& files;
    const AnsiCodec& codec;
    UserInput& input;
};

}  // namespace gi::platform
