#include "standin/HostWindows.h"
#include "standin/Superclass.h"

#include <string>

#include "host/HostNames.h"
#include "standin/ControlFace.h"
#include "standin/HostMessages.h"
#include "standin/IconControl.h"

namespace gi::standin {
namespace {
constexpr char kHostProp[] = "gi.standin.host";
WNDPROC g_editProc = nullptr;
WNDPROC g_dialogProc = nullptr;

// Null until the creating function has attached the property, as during WM_CREATE, and again once
// WM_DESTROY has removed it, so callers check before recording.
HostServices* HostOf(HWND hwnd) { return static_cast<HostServices*>(::GetPropA(hwnd, kHostProp)); }

std::string CaptionOf(HWND hwnd) {
    char text[256] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

int RankAmongIcons(HWND parent, HWND icon) {
    int rank = 0;
    for (HWND w = nullptr; (w = ::FindWindowExA(parent, w, host::names::kIcon, nullptr)) != nullptr;) {
        ++rank;
        if (w == icon) return rank;
    }
    return 0;
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kMsgTextSet:
        case kMsgEnterPressed:
        // Sent, not posted: the answer travels back through the panels to the control that asked,
        // and a text pointer in lParam stays valid until the call returns.
        case kMsgIconPressed: return ::SendMessageA(::GetParent(hwnd), message, wParam, lParam);
        // Moving the child sends it a WM_SIZE in turn, so nested panels refit down the chain. A
        // client area of 200 by 30 leaves the child 196 by 26.
        case WM_SIZE: {
            // A panel's first child fills it: the chain down to the keyword box.
            if (HWND child = ::GetWindow(hwnd, GW_CHILD))
                ::MoveWindow(child, 2, 2, LOWORD(lParam) - 4, HIWORD(lParam) - 4, TRUE);
            return 0;
        }
        case WM_PAINT: PaintControlFace(hwnd, DT_LEFT); return 0;
        default: return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK KeywordBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) ::SendMessageA(::GetParent(hwnd), kMsgTextSet, reinterpret_cast<WPARAM>(hwnd), lParam);
    if (message == WM_CHAR && wParam == host::names::kEnterChar &&
        ::SendMessageA(::GetParent(hwnd), kMsgEnterPressed, reinterpret_cast<WPARAM>(hwnd), 0) != 0)
        return 0;
    return ::CallWindowProcA(g_editProc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ModalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HostServices* host = HostOf(hwnd);
    switch (message) {
        case kMsgIconPressed: {
            const auto icon = reinterpret_cast<HWND>(wParam);
            if (host) host->Record("icon", CaptionOf(hwnd), std::to_string(RankAmongIcons(hwnd, icon)) + " " + CaptionOf(icon));
            return 0;
        }
        case WM_ENABLE:
            if (host) host->Record("enabled", CaptionOf(hwnd), wParam ? "1" : "0");
            return 0;
        case WM_CLOSE: ::DestroyWindow(hwnd); return 0;
        case WM_DESTROY:
            if (host) host->Record("close", CaptionOf(hwnd), "modal");
            ::RemovePropA(hwnd, kHostProp);
            return 0;
        case WM_PAINT: PaintControlFace(hwnd, DT_LEFT); return 0;
        default: return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HostServices* host = HostOf(hwnd);
    // BN_CLICKED is 0 and the control id isn't checked, so a command with a zero high word
    // dismisses the box whichever control it names.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        ::DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        if (host) host->Record("close", CaptionOf(hwnd), "msgbox");
        ::RemovePropA(hwnd, kHostProp);
    }
    return ::CallWindowProcA(g_dialogProc, hwnd, message, wParam, lParam);
}

HWND CreateHostChild(HWND parent, const char* cls, const char* text, DWORD style) {
    return ::CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}
}  // namespace

bool RegisterPanelClasses(HINSTANCE instance) {
    for (const char* name : {host::names::kToolbar, host::names::kInnerToolbar, host::names::kComboBox, host::names::kGauge})
        if (!RegisterHostClass(instance, name, PanelProc)) return false;
    return true;
}

HWND CreatePanel(HWND parent, const char* className) { return CreateHostChild(parent, className, "", 0); }

HWND CreateKeywordBox(HWND combobox) {
    HWND box = CreateHostChild(combobox, host::names::kKeywordBox, "", WS_BORDER | ES_AUTOHSCROLL);
    if (!box) return nullptr;
    ::SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    g_editProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeywordBoxProc)));
    return box;
}

bool RegisterModalClass(HINSTANCE instance, const char* className) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // Makes repeated calls harmless: a name already registered counts as success and keeps the
    // procedure it has.
    if (::GetClassInfoExA(instance, className, &existing)) return true;
    return RegisterHostClass(instance, className, ModalProc);
}

// The width has room for at least one icon: 3 icons give 290, with icons at x 10, 100 and 190,
// while 0 icons give 110.
HWND CreateModal(HostServices& host, HWND owner, const char* className, const char* captionAnsi, int icons) {
    HWND modal = ::CreateWindowExA(WS_EX_DLGMODALFRAME, className, captionAnsi, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                   300, 260, 90 * (icons > 0 ? icons : 1) + 20, 110, owner, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    if (!modal) return nullptr;
    ::SetPropA(modal, kHostProp, &host);
    for (int i = 0; i < icons; ++i) {
        const std::string label = i == 0 ? "OK" : std::to_string(i + 1);
        HWND icon = CreateIcon(modal, label.c_str());
        ::MoveWindow(icon, 10 + 90 * i, 30, 80, 28, TRUE);
    }
    // Recorded once the icons are in place, so whoever acts on the record finds them there.
    host.Record("open", captionAnsi, "modal");
    return modal;
}

HWND CreateUploadWindow(HostServices& host, HWND frame, const char* className, const char* captionAnsi, bool gauge) {
    HWND upload = CreateHostChild(frame, className, captionAnsi, WS_BORDER);
    if (!upload) return nullptr;
    ::SetPropA(upload, kHostProp, &host);
    if (gauge) CreateHostChild(upload, host::names::kGauge, "", WS_BORDER);
    RECT r;
    ::GetClientRect(frame, &r);
    ::MoveWindow(upload, r.right - 250, 2, 246, 28, TRUE);
    host.Record("open", captionAnsi, gauge ? "upload" : "upload-without-gauge");
    return upload;
}

HWND ShowHostMessageBox(HostServices& host, HWND owner) {
    HWND box = ::CreateWindowExA(WS_EX_DLGMODALFRAME, host::names::kMessageBox, host::names::kMessageBoxCaption, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 360, 300, 260, 110, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!box) return nullptr;
    ::SetPropA(box, kHostProp, &host);
    g_dialogProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageBoxProc)));
    HWND button = ::CreateWindowExA(0, host::names::kMessageBoxButton, "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 90, 40, 80, 26, box,
                                    reinterpret_cast<HMENU>(IDOK), ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    host.Record("open", host::names::kMessageBoxCaption, "msgbox");
    return box;
}

}  // namespace gi::standin
