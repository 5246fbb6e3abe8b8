#pragma once
#include <windows.h>

namespace gi::standin {

// A control's face as the host draws its panels, modal windows and icons: the button colour,
// an edge when one is asked for (0: none), and the window's text in the default GUI font,
// placed by `textFormat` (DT_LEFT or DT_CENTER) on one line, centred from top to bottom.
void PaintControlFace(HWND hwnd, UINT textFormat, UINT edge = 0);

}  // namespace gi::standin
