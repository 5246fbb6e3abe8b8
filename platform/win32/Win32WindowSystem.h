#pragma once
#include <map>

#include "platform/HungThreads.h"
#include "platform/WindowSystem.h"
#include "platform/win32/UniqueHandle.h"

namespace gi::platform::win32 {

// The real window calls, with the A variants the host expects. A message to another thread's
// window waits at most `sendTimeoutMs`; a wait that runs out counts that thread as hung, and a
// WM_NULL sent with SendMessageCallbackA is its probe: the platform calls back once the thread
// has handled it, through this thread's message loop. Until then every message to the thread
// fails at once. A message whose wait ran out is dropped by the platform, not delivered late.
class Win32WindowSystem final : public WindowSystem {
public:
    explicit Win32WindowSystem(unsigned sendTimeoutMs = kHostCallTimeoutMs) : sendTimeoutMs_(sendTimeoutMs) {}

    Hwnd FindWindowA(const char* className, const char* caption) override;
    Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) override;
    Hwnd GetWindow(Hwnd window, unsigned relation) override;
    int GetClassNameA(Hwnd window, char* buffer, int size) override;
    int GetWindowTextLengthA(Hwnd window) override;
    int GetWindowTextA(Hwnd window, char* buffer, int size) override;
    HostReply<std::intptr_t> SendSetText(Hwnd window, std::string_view text) override;
    HostReply<std::intptr_t> SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam) override;
    bool PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    HostReply<bool> EnableWindow(Hwnd window, bool enable) override;
    HostReply<bool> SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int cx, int cy,
                                 unsigned flags) override;
    bool ReleaseCapture() override;
    HostReply<std::string> ReadWindowText(Hwnd window) override;
    HostReply<int> WindowTextLength(Hwnd window) override;
    HostReply<std::string> ReadWindowTextHead(Hwnd window, int maxChars) override;
    HostReply<TextLines> ReadWindowTextLines(Hwnd window, int first) override;
    HostReply<std::string> ReadTypedText(Hwnd window) override;
    HostReply<std::intptr_t> SendSetTypedText(Hwnd window, std::string_view text) override;
    // Counted from out-of-context window-event hooks, set up on the first call; the events
    // arrive through this thread's message loop, so a reading sees what was dispatched so far.
    std::uint64_t WindowChanges() override;

private:
    // False while the thread that owns `window` is counted as not answering; true for this
    // thread's windows and for a handle that names no window.
    bool Answering(Hwnd window);
    HostReply<std::intptr_t> Send(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                  bool wide = false);
    // The length of a window's text in characters, within the bound.
    HostReply<std::intptr_t> TextLength(Hwnd window);
    // For calls the platform sends on without a bound (EnableWindow, SetWindowPos): true when the
    // window's thread answered a WM_NULL within the bound, or is this thread.
    bool Reachable(Hwnd window);
    // The window's thread, 0 for no window; `own` when it is this thread.
    std::uint64_t ThreadOf(Hwnd window, bool* own) const;
    // Takes in the probes answered so far, and forgets threads whose probed window is gone.
    void Collect();
    void CountHung(std::uint64_t thread, Hwnd window);

    unsigned sendTimeoutMs_;
    HungThreads hung_;
    std::map<std::uint64_t, Hwnd> probed_;  // the window each hung thread's probe went to
    bool hooksTried_ = false;
    UniqueWinEventHook lifeHook_;
    UniqueWinEventHook nameHook_;
};

}  // namespace gi::platform::win32
