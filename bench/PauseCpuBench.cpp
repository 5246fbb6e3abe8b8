// Processor use of a 10-second Pause on the real event loop, beside a busy loop's, as a share
// of one core. The caller adds the wineserver's share (bench/run-win-bench.sh).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/Pause.h"
#include "platform/win32/Win32EventLoop.h"

namespace {
double CpuSeconds() {
    FILETIME c, e, k, u;
    ::GetProcessTimes(::GetCurrentProcess(), &c, &e, &k, &u);
    auto s = [](FILETIME f) { return static_cast<double>(static_cast<unsigned long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime) / 1e7; };
    return s(k) + s(u);
}
}  // namespace

// Usage: bench_pause_cpu pause|busy [seconds]
int main(int argc, char** argv) {
    const bool busy = argc > 1 && std::string(argv[1]) == "busy";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    gi::platform::win32::Win32EventLoop loop;
    // A timer of the program keeps ticking meanwhile, as an idler's would.
    const auto timer = loop.StartTimer(1000, [] {});
    const double cpu0 = CpuSeconds();
    const auto t0 = loop.Now();
    if (busy) {
        // The wait the old way: spinning on the events until the time is up.
        while (loop.Now() - t0 < seconds * 1000LL) loop.DoEvents();
    } else {
        gi::host::Pause(loop, seconds);
    }
    const double cpu = CpuSeconds() - cpu0;
    const double wall = static_cast<double>(loop.Now() - t0) / 1000.0;
    loop.StopTimer(timer);
    std::printf("%s: %.2f s waited, %.3f s processor in the program, %.2f%% of one core\n",
                busy ? "busy loop" : "Pause", wall, cpu, 100.0 * cpu / wall);
    return 0;
}
