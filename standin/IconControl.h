#pragma once
#include <windows.h>

namespace gi::standin {

// "_AOL_Icon": a picture button of the host. A press is a button-down followed by a button-up
// on the icon, whether from the mouse or from messages; the parent hears of it (kMsgIconPressed).
bool RegisterIconClass(HINSTANCE instance);
HWND CreateIcon(HWND parent, const char* label);

}  // namespace gi::standin
