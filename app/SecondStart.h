#pragma once
#include <windows.h>

#include "platform/win32/UniqueHandle.h"

namespace gi::app {

// One running program per desktop session. The first start holds a named mutex for its
// lifetime; a later start finds it taken, asks the running program to come forward and ends
// without a window of its own and without a word in the room.
class SecondStart {
public:
    explicit SecondStart(const wchar_t* mutexName);
    // True when another start of the program is already running.
    bool AnotherRuns() const { return anotherRuns_; }
    // Asks the running program to bring its windows forward. Waits up to `waitMs` for it to
    // have a window (it may itself be starting); false when none was found.
    static bool AskRunningForward(DWORD waitMs);

private:
    struct MutexTraits {
        using Type = HANDLE;
        static HANDLE Invalid() { return nullptr; }
        static void Close(HANDLE h) { ::CloseHandle(h); }
    };
    platform::win32::UniqueHandle<MutexTraits> mutex_;
    bool anotherRuns_ = false;
};

}  // namespace gi::app
