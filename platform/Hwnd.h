#pragma once
#include <cstdint>

namespace gi::platform {

// A window handle at the platform's full width. Narrowing one (as 16-bit code did) names a
// wrong window or none, so handles are never narrowed anywhere in the program.
using Hwnd = std::uintptr_t;
inline constexpr Hwnd kNoWindow = 0;

// The messages and constants the program sends to the host, with their platform values.
namespace msg {
inline constexpr unsigned kClose = 16;        // WM_CLOSE
inline constexpr unsigned kSetText = 12;      // WM_SETTEXT
inline constexpr unsigned kKeyDown = 256;     // WM_KEYDOWN
inline constexpr unsigned kKeyUp = 257;       // WM_KEYUP
inline constexpr unsigned kChar = 258;        // WM_CHAR
inline constexpr unsigned kSysCommand = 274;  // WM_SYSCOMMAND
inline constexpr unsigned kLButtonDown = 513; // WM_LBUTTONDOWN
inline constexpr unsigned kLButtonUp = 514;   // WM_LBUTTONUP
inline constexpr unsigned kSetSel = 177;      // EM_SETSEL
// A position past any text: an edit box or a rich-text box puts its caret at the end for it.
inline constexpr std::intptr_t kPastTheEnd = 0x7FFFFFFF;
}  // namespace msg

inline constexpr unsigned kGwHwndNext = 2;  // GW_HWNDNEXT
inline constexpr unsigned kGwChild = 5;     // GW_CHILD
inline constexpr Hwnd kHwndTopmost = static_cast<Hwnd>(-1);
inline constexpr unsigned kSwpNoSizeNoMove = 3;  // SWP_NOSIZE | SWP_NOMOVE

}  // namespace gi::platform
