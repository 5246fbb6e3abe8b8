#pragma once
#include <windows.h>

namespace gi::standin {

// What the host's child controls tell the document window they sit on. The document decides
// what the event means (a chat room's input sends the line, an icon press runs the icon).
inline constexpr UINT kMsgTextSet = WM_APP + 1;       // wParam: the control; lParam: the ANSI text
inline constexpr UINT kMsgEnterPressed = WM_APP + 2;  // wParam: the control; handled: returns 1
inline constexpr UINT kMsgIconPressed = WM_APP + 3;   // wParam: the icon

}  // namespace gi::standin
