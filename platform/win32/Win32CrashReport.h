#pragma once
#include <string_view>

#include "platform/EventLoop.h"
#include "platform/FileSystem.h"

namespace gi::platform::win32 {

struct CrashReporting {
    std::string_view version;   // as the report gives it ("1.0.0")
    std::string_view contact;   // where the report is to be sent
    const EventLoop* clock = nullptr;  // the program trail's clock
};

// From now on a crash writes its report (platform/CrashReport.h) into the user's own folder
// before the program ends: a processor exception nothing handled, a C++ exception nothing
// caught, and an abort (a failed check of the program's own). Everything the report needs that
// can be had beforehand (its path, the system's version) is had now; at the crash the report is
// made in a static buffer and written with the file calls alone, and no other file is touched.
// Called once, at the start, before any window.
void InstallCrashReport(FileSystem& files, const CrashReporting& setup);

}  // namespace gi::platform::win32
