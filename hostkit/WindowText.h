#pragma once
#include <string>

#include "hostkit/HostRead.h"
#include "hostkit/platform/AnsiCodec.h"
#include "hostkit/platform/WindowSystem.h"

namespace gi::hostkit {

// Asks a window to close and returns at once.
void CloseWindow(platform::WindowSystem& ws, platform::Hwnd window);

// The caption as long as the platform says it is: when fewer characters are copied than the
// length reported, the rest stays NUL, so the result always has that length. The system keeps
// captions itself, so this read needs no answer from the host.
std::string GetWindowCaption(platform::WindowSystem& ws, const platform::AnsiCodec& codec, platform::Hwnd window);

// The reads of a control's text that the host itself answers (the messages of the same names
// in WindowSystem), each with whether it did. A handle that names no window answers empty.
// The whole text, in UTF-8.
HostRead<std::string> ReadText(platform::WindowSystem& ws, platform::Hwnd window);
// The length of the text, in characters (WindowSystem::WindowTextLength).
HostRead<int> ReadTextLength(platform::WindowSystem& ws, platform::Hwnd window);
// The first `maxChars` characters of the text, in UTF-8.
HostRead<std::string> ReadTextHead(platform::WindowSystem& ws, platform::Hwnd window, int maxChars);

}  // namespace gi::hostkit
