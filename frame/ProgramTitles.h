#pragma once

namespace gi::frame {

// What the taskbar and the window switcher show for a window that gives no title of its own.
inline constexpr const char* kProgramName = "Gryvel Idle";
// The title of a box that gives none.
inline constexpr const char* kApplicationTitle = "Gryvel Idle 1.o";

}  // namespace gi::frame
