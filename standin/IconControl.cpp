#include "standin/IconControl.h"
#include "standin/Superclass.h"

#include "hostkit/HostNames.h"
#include "standin/HostMessages.h"

namespace gi::standin {
namespace {
constexpr const char* kClassName = host::kIcon;

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    RECT r;
    ::GetClientRect(hwnd, &r);
    const bool down = ::GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0;
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    char label[64] = {};
    ::GetWindowTextA(hwnd, label, sizeof label);
    ::SetBkMode(dc, TRANSPARENT);
    ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextA(dc, label, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::EndPaint(hwnd, &ps);
}

LRESULT CALLBACK IconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1);
            ::InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONUP:
            if (::GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0) {
                ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
                ::InvalidateRect(hwnd, nullptr, TRUE);
                ::SendMessageA(::GetParent(hwnd), kMsgIconPressed, reinterpret_cast<WPARAM>(hwnd), 0);
            }
            return 0;
        case WM_PAINT: Paint(hwnd); return 0;
        default: return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
}  // namespace

bool RegisterIconClass(HINSTANCE instance) {
    return RegisterHostClass(instance, kClassName, IconProc);
}

HWND CreateIcon(HWND parent, const char* label) {
    return ::CreateWindowExA(0, kClassName, label, WS_CHILD | WS_VISIBLE, 0, 0, 64, 24, parent, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

}  // namespace gi::standin
