#include "hostkit/platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include <string>

#include "hostkit/platform/win32/Wide.h"

namespace gi::platform::win32 {
namespace {
std::uint64_t g_windowChanges = 0;

void CALLBACK CountWindowChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG idObject, LONG, DWORD, DWORD) {
    if (hwnd && idObject == OBJID_WINDOW) ++g_windowChanges;
}

HWND H(Hwnd h) { return reinterpret_cast<HWND>(h); }
Hwnd Of(HWND h) { return reinterpret_cast<Hwnd>(h); }
}  // namespace

Hwnd Win32WindowSystem::FindWindowA(const char* className, const char* caption) {
    return Of(::FindWindowA(className, caption ? ToAnsiCodePage(caption).c_str() : nullptr));
}

Hwnd Win32WindowSystem::FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) {
    return Of(::FindWindowExA(H(parent), H(after), className, caption ? ToAnsiCodePage(caption).c_str() : nullptr));
}

Hwnd Win32WindowSystem::GetWindow(Hwnd window, unsigned relation) { return Of(::GetWindow(H(window), relation)); }

int Win32WindowSystem::GetClassNameA(Hwnd window, char* buffer, int size) {
    return ::GetClassNameA(H(window), buffer, size);
}

int Win32WindowSystem::GetWindowTextLengthA(Hwnd window) { return ::GetWindowTextLengthA(H(window)); }

int Win32WindowSystem::GetWindowTextA(Hwnd window, char* buffer, int size) {
    return ::GetWindowTextA(H(window), buffer, size);
}

std::intptr_t Win32WindowSystem::Send(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(H(window), message, wParam, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                               sendTimeoutMs_, &result))
        return 0;
    return static_cast<std::intptr_t>(result);
}

std::intptr_t Win32WindowSystem::SendSetText(Hwnd window, std::string_view text) {
    const std::string ansi = ToAnsiCodePage(text);
    return Send(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(ansi.c_str()));
}

std::intptr_t Win32WindowSystem::SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                                             std::intptr_t lParam) {
    // A system command (the drag of one of the program's own windows) runs a modal move loop
    // that must not be cut short by the bound meant for the host.
    if (message == WM_SYSCOMMAND) return ::SendMessageA(H(window), message, wParam, lParam);
    return Send(window, message, wParam, lParam);
}

bool Win32WindowSystem::PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    return ::PostMessageA(H(window), message, wParam, lParam) != FALSE;
}

bool Win32WindowSystem::EnableWindow(Hwnd window, bool enable) { return ::EnableWindow(H(window), enable) != FALSE; }

bool Win32WindowSystem::SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int cx, int cy, unsigned flags) {
    return ::SetWindowPos(H(window), H(insertAfter), x, y, cx, cy, flags) != FALSE;
}

bool Win32WindowSystem::ReleaseCapture() { return ::ReleaseCapture() != FALSE; }

std::string Win32WindowSystem::ReadWindowText(Hwnd window) {
    const auto length = Send(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::string ansi(static_cast<std::size_t>(length) + 1, '\0');
    const auto copied = Send(window, WM_GETTEXT, ansi.size(), reinterpret_cast<std::intptr_t>(ansi.data()));
    ansi.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return FromAnsiCodePage(ansi);
}

int Win32WindowSystem::WindowTextLength(Hwnd window) {
    const auto length = Send(window, WM_GETTEXTLENGTH, 0, 0);
    return length < 0 ? 0 : static_cast<int>(length);
}

std::string Win32WindowSystem::ReadWindowTextHead(Hwnd window, int maxChars) {
    if (maxChars <= 0) return {};
    std::string ansi(static_cast<std::size_t>(maxChars) + 1, '\0');
    const auto copied = Send(window, WM_GETTEXT, ansi.size(), reinterpret_cast<std::intptr_t>(ansi.data()));
    ansi.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return FromAnsiCodePage(ansi);
}

std::uint64_t Win32WindowSystem::WindowChanges() {
    if (!hooksTried_) {
        hooksTried_ = true;
        // Created, destroyed, shown, hidden, reordered; and renamed. Every process, ours too.
        lifeHook_.reset(::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_REORDER, nullptr, CountWindowChange, 0, 0,
                                          WINEVENT_OUTOFCONTEXT));
        nameHook_.reset(::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, CountWindowChange,
                                          0, 0, WINEVENT_OUTOFCONTEXT));
    }
    // Without the hooks nothing would ever be counted: then every reading is a change.
    if (!lifeHook_ || !nameHook_) return ++g_windowChanges;
    return g_windowChanges;
}

}  // namespace gi::platform::win32
