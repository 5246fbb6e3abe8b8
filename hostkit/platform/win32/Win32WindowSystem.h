#pragma once
#include "hostkit/platform/WindowSystem.h"
#include "hostkit/platform/win32/UniqueHandle.h"

namespace gi::platform::win32 {

// The real window calls, with the A variants the host expects. Messages sent to the host wait
// at most `sendTimeoutMs` each: a host that stops answering delays a send by that bound and no
// more, and the platform still delivers the message when the host wakes.
class Win32WindowSystem final : public WindowSystem {
public:
    explicit Win32WindowSystem(unsigned sendTimeoutMs = 1000) : sendTimeoutMs_(sendTimeoutMs) {}

    Hwnd FindWindowA(const char* className, const char* caption) override;
    Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) override;
    Hwnd GetWindow(Hwnd window, unsigned relation) override;
    int GetClassNameA(Hwnd window, char* buffer, int size) override;
    int GetWindowTextLengthA(Hwnd window) override;
    int GetWindowTextA(Hwnd window, char* buffer, int size) override;
    std::intptr_t SendSetText(Hwnd window, std::string_view text) override;
    std::intptr_t SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    bool EnableWindow(Hwnd window, bool enable) override;
    bool SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int cx, int cy, unsigned flags) override;
    bool ReleaseCapture() override;
    std::string ReadWindowText(Hwnd window) override;
    int WindowTextLength(Hwnd window) override;
    std::string ReadWindowTextHead(Hwnd window, int maxChars) override;
    // Counted from out-of-context window-event hooks, set up on the first call; the events
    // arrive through this thread's message loop, so a reading sees what was dispatched so far.
    std::uint64_t WindowChanges() override;

private:
    std::intptr_t Send(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    unsigned sendTimeoutMs_;
    bool hooksTried_ = false;
    UniqueWinEventHook lifeHook_;
    UniqueWinEventHook nameHook_;
};

}  // namespace gi::platform::win32
