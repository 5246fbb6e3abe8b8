#pragma once
#include <string_view>

#include "platform/WindowSystem.h"

// The host's modal windows: pressing the first icon of the top-level modal window, and letting
// the user chat while an upload's progress window is up. Handles stay at the platform's full
// width throughout.
namespace gi::host::Module1 {

// The first direct child of `parent`, in child order, whose class name contains `classText`
// ignoring case (an empty text is in every name); 0 if none or if `parent` is 0. Class names
// are read into 250 characters, so a longer text never matches.
platform::Hwnd FindChildByClass(platform::WindowSystem& ws, platform::Hwnd parent, std::string_view classText);

// Presses the first icon of the host's top-level modal window, if there is one.
void ClickModalIcon(platform::WindowSystem& ws);

// Enables the host's frame and disables the upload window (the frame's first modal child, when
// it holds a gauge), so the user can chat during an upload.
void UpChat(platform::WindowSystem& ws);

// Undoes UpChat: enables the upload window and disables the frame, whether or not an upload
// window was found.
void UnUpChat(platform::WindowSystem& ws);

}  // namespace gi::host::Module1
