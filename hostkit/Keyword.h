#pragma once
#include <string_view>

#include "hostkit/platform/WindowSystem.h"

namespace gi::hostkit {

// The host's keyword box: "Edit" in the combo box of the toolbar under its frame; 0 if absent.
platform::Hwnd FindKeywordBox(platform::WindowSystem& ws);

// Types `text` into the host's keyword box, then a space and Enter: the host opens what it
// names. Nothing is awaited; with no keyword box nothing happens.
void Keyword(platform::WindowSystem& ws, std::string_view text);

}  // namespace gi::hostkit
