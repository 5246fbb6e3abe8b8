#include "standin/IconControl.h"
#include "standin/Superclass.h"

#include "host/HostNames.h"
#include "standin/ControlFace.h"
#include "standin/HostMessages.h"

namespace gi::standin {
namespace {
constexpr const char* kClassName = host::names::kIcon;

LRESULT CALLBACK IconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1);
            ::InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONUP:
            // A button-up without an earlier button-down is ignored. The state is cleared before
            // the parent is told and the icon isn't touched afterwards, so the parent's handler
            // may destroy it.
            if (::GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0) {
                ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
                ::InvalidateRect(hwnd, nullptr, TRUE);
                ::SendMessageA(::GetParent(hwnd), kMsgIconPressed, reinterpret_cast<WPARAM>(hwnd), 0);
            }
            return 0;
        case WM_PAINT: {
            const bool down = ::GetWindowLongPtrA(hwnd, GWLP_USERDATA) != 0;
            PaintControlFace(hwnd, DT_CENTER, down ? EDGE_SUNKEN : EDGE_RAISED);
            return 0;
        }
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
