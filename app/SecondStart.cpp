#include "app/SecondStart.h"

#include "forms/win32/Desktop.h"

namespace gi::app {
namespace {

struct Search {
    DWORD self;
    HWND found = nullptr;
    DWORD process = 0;
};

BOOL CALLBACK FindForm(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search->self || forms::win32::FormNameOf(window).empty()) return TRUE;
    search->found = window;
    search->process = process;
    return FALSE;
}

}  // namespace

SecondStart::SecondStart(const wchar_t* mutexName) {
    mutex_.reset(::CreateMutexW(nullptr, FALSE, mutexName));
    // Without the mutex at all the program runs as the first: better two than none.
    anotherRuns_ = mutex_ && ::GetLastError() == ERROR_ALREADY_EXISTS;
}

bool SecondStart::AskRunningForward(DWORD waitMs) {
    const UINT message = ::RegisterWindowMessageW(forms::win32::kStartedAgainMessage);
    if (message == 0) return false;
    const ULONGLONG deadline = ::GetTickCount64() + waitMs;
    for (;;) {
        Search search{::GetCurrentProcessId()};
        ::EnumWindows(&FindForm, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            // The running program is in the background; this start was the user's own act, so
            // it may hand the foreground over.
            ::AllowSetForegroundWindow(search.process);
            return ::PostMessageW(search.found, message, 0, 0) != 0;
        }
        if (::GetTickCount64() >= deadline) return false;
        ::Sleep(50);
    }
}

}  // namespace gi::app
