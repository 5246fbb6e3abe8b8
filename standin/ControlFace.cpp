/*
 * Paints a whole control in one BeginPaint and EndPaint pair: the background first, then the
 * optional edge, then the window's own text over both.
 */
#include "standin/ControlFace.h"

namespace gi::standin {

void PaintControlFace(HWND hwnd, UINT textFormat, UINT edge) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    RECT r;
    ::GetClientRect(hwnd, &r);
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    if (edge != 0) ::DrawEdge(dc, &r, edge, BF_RECT);
    // Text beyond 255 characters is cut; a window without text keeps the bare face.
    char text[256] = {};
    if (::GetWindowTextA(hwnd, text, sizeof text) > 0) {
        ::SetBkMode(dc, TRANSPARENT);
        ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::DrawTextA(dc, text, -1, &r, textFormat | DT_VCENTER | DT_SINGLELINE);
    }
    ::EndPaint(hwnd, &ps);
}

}  // namespace gi::standin
