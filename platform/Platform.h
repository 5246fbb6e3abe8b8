#pragma once
#include "platform/AnsiCodec.h"
#include "platform/Clipboard.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "platform/UserInput.h"
#include "platform/WindowSystem.h"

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
