#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/UniqueHandle.h"

namespace gi::standin {

// The control file: tests and the demo append command lines to it; the host reads what is new
// and acts on complete lines only (a line still being written waits). The file is emptied when
// the host starts, so commands belong to one run.
//
// The host need not poll it: Signal() is a handle that the platform signals when a file in the
// control file's folder was written, so the host sleeps until a command may have come. The
// folder holds other files (the transcript), so a signal may bring no line.
class ControlChannel {
public:
    bool Open(const std::string& pathUtf8);
    // The complete lines appended since the last call, without their line ends.
    std::vector<std::string> TakeNewLines();
    // Signalled when the control file may have grown; null when the platform cannot tell, and
    // then the host must poll. Rearm() after each signal, before reading.
    HANDLE Signal() const { return changes_ ? changes_.get() : nullptr; }
    void Rearm();

private:
    struct ChangeTraits {
        using Type = HANDLE;
        static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
        static void Close(HANDLE h) { ::FindCloseChangeNotification(h); }
    };

    platform::win32::UniqueFile file_;
    platform::win32::UniqueHandle<ChangeTraits> changes_;
    long long offset_ = 0;
    std::string partial_;
};

}  // namespace gi::standin
