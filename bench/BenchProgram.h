#pragma once
// What the Windows benchmarks that run the whole program share: processor time as the platform
// counts it, and the program on the real platform with its welcome window up.
#include <windows.h>

#include "app/Program.h"
#include "bench/CountingWindowSystem.h"
#include "forms/win32/Win32Backend.h"
#include "files/ProfileString.h"
#include "platform/win32/Win32Platform.h"
#include "shell/Form1.h"

#if __has_include("files/KeptChatLog.h")
#include "files/KeptChatLog.h"
#endif

namespace gi::bench {

inline double Seconds(FILETIME f) {
    return static_cast<double>(static_cast<unsigned long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 1e7;
}

// Kernel and user time of the whole process.
inline double ProcessCpuSeconds() {
    FILETIME c, e, k, u;
    ::GetProcessTimes(::GetCurrentProcess(), &c, &e, &k, &u);
    return Seconds(k) + Seconds(u);
}

// Kernel and user time of the calling thread only.
inline double ThreadCpuSeconds() {
    FILETIME c, e, k, u;
    ::GetThreadTimes(::GetCurrentThread(), &c, &e, &k, &u);
    return Seconds(k) + Seconds(u);
}

// The seam of `real` with its window calls going through `windows`. An earlier program built
// with these benchmarks (bench/build-baseline.sh) may have a seam without the user's input.
template <typename P>
P WithWindows(const P& real, platform::WindowSystem& windows) {
    if constexpr (requires { real.input; })
        return P{windows, real.profile, real.loop, real.clipboard, real.files, real.codec, real.input};
    else
        return P{windows, real.profile, real.loop, real.clipboard, real.files, real.codec};
}

// Empties the chat recorder's log of lines never saved. A benchmark that runs the recorder ends
// without saving, and the next program's recorder would then ask, in a box no one answers,
// whether to show those lines. An earlier program built with these benchmarks may keep no such
// log.
inline void ForgetUnsavedChatLog(platform::FileSystem& files) {
#if __has_include("files/KeptChatLog.h")
    const auto path = files::KeptChatLog::PathIn(files);
    if (path.ok) files.ReplaceFileContents(path.path, {});
#else
    (void)files;
#endif
}

// The program as it runs for a user, its handle stored as "Bench" and no unsaved chat log left
// by an earlier run, so no prompt shows. Its window calls go through `windows`, which counts them.
struct BenchProgram {
    platform::win32::Win32Platform real;
    CountingWindowSystem windows{real.windows};
    platform::Platform platform = WithWindows(real.platform, windows);
    forms::win32::Win32Backend forms{real.loop, nullptr};
    app::Program program{platform, forms};

    // Without `showWelcome` the program is only made (what its start reads is read): the
    // welcome window's show holds the announcement's pause, up to 1.5 s of waiting.
    explicit BenchProgram(bool showWelcome = true) {
        files::WriteUserHandle(real.profile, real.codec, "Bench");
        ForgetUnsavedChatLog(real.files);
        if (showWelcome) program.Welcome().Show();
    }
};

}  // namespace gi::bench
