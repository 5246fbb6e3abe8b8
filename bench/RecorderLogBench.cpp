// The chat recorder's log on the real controls: 100,000 entries appended as the scanner
// delivers them, the time of the last 10,000 against the first 10,000, and the program's
// memory afterwards against the log's size.
#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "forms/Form.h"
#include "forms/TextBox.h"
#include "forms/win32/Win32Backend.h"
#include "platform/win32/Win32EventLoop.h"

namespace {
struct LogForm final : gi::forms::Form {
    explicit LogForm(gi::forms::Backend& b) : Form(b, "Form8", {4500, 4500}) { Text1.SetReadOnly(true); }
    gi::forms::TextBox Text1{*this, "Text1", {240, 600, 4020, 2535}, true};
};

std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}
}  // namespace

// Usage: bench_recorder_log [entries] [entries per event]
int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int perEvent = argc > 2 ? std::atoi(argv[2]) : 100;
    const int block = entries / 10;
    gi::platform::win32::Win32EventLoop loop;
    gi::forms::win32::Win32Backend backend(loop, nullptr);
    LogForm form(backend);
    form.Show();
    loop.DoEvents();
    const std::size_t before = PrivateBytes();

    using Clock = std::chrono::steady_clock;
    double firstBlock = 0, lastBlock = 0;
    auto blockStart = Clock::now();
    for (int i = 1; i <= entries; ++i) {
        form.Text1.AppendText("\r\nSomeone" + std::to_string(i % 37) + ":\tline number " + std::to_string(i) +
                              " of the busiest room ever");
        if (i % perEvent == 0) loop.DoEvents();  // each delivery is its own event, as the scanner's are
        if (i % block == 0) {
            const double seconds = std::chrono::duration<double>(Clock::now() - blockStart).count();
            if (i == block) firstBlock = seconds;
            if (i == entries) lastBlock = seconds;
            std::printf("entries %6d-%6d: %.2f s\n", i - block + 1, i, seconds);
            blockStart = Clock::now();
        }
    }
    loop.DoEvents();
    const std::size_t logBytes = form.Text1.Text().size();
    const std::size_t grown = PrivateBytes() - before;
    std::printf("last %d / first %d appends: %.2f\n", block, block, lastBlock / firstBlock);
    std::printf("log %.2f MB; working set grew %.2f MB = %.2f x the log\n", static_cast<double>(logBytes) / 1e6, static_cast<double>(grown) / 1e6,
                static_cast<double>(grown) / static_cast<double>(logBytes));
    return 0;
}
