#pragma once
#include <string>

#include "platform/AnsiCodec.h"
#include "platform/WindowSystem.h"

namespace gi::host {

// Asks a window to close and returns at once.
void CloseWindow(platform::WindowSystem& ws, platform::Hwnd window);

// The caption as long as the platform says it is: when fewer characters are copied than the
// length reported, the rest stays NUL, so the result always has that length. The system keeps
// captions itself, so this read needs no answer from the host.
std::string GetWindowCaption(platform::WindowSystem& ws, const platform::AnsiCodec& codec, platform::Hwnd window);

}  // namespace gi::host
