#pragma once
#include "platform/Platform.h"
#include "platform/win32/Win32EventLoop.h"
#include "platform/win32/Win32Profile.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32WindowSystem.h"

namespace gi::platform::win32 {

// The real platform, as one object that hands out the seam.
struct Win32Platform {
    explicit Win32Platform(bool endProcessOnQuit = false) : loop(endProcessOnQuit) {}

    Win32WindowSystem windows;
    Win32Profile profile;
    Win32EventLoop loop;
    Win32Clipboard clipboard;
    Win32FileSystem files;
    Win32Codec codec;
    Win32UserInput input;
    Platform platform{windows, profile, loop, clipboard, files, codec, input};
};

}  // namespace gi::platform::win32
