// The room's watch against the running stand-in host under Wine: the work of the look that
// finds one new line (wall time in the watch's ticks) and its calls to the host, with the room's
// transcript at 100 KB, 1 MB and 10 MB, its end read (as the program reads it) beside the whole
// text read at every change (the same watch with the box's lines not offered, as it read before).
// Started by bench/StandinBench.py (GI_BENCH_PARTS=transcript), which runs the stand-in and passes
// its files (tests/e2e/StandinLink.h). Argument: ROUNDS. Prints figures; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/CountingWindowSystem.h"
#include "bench/TimedLoop.h"
#include "host/ChatRoom.h"
#include "host/ChatScanner.h"
#include "host/HostNames.h"
#include "platform/win32/Win32EventLoop.h"
#include "platform/win32/Win32WindowSystem.h"
#include "tests/e2e/StandinLink.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

struct Figures {
    std::vector<double> micros;  // the watch's work for each new line
    double calls = 0;            // host calls a new line, on average
    int missed = 0;              // lines not reported within two seconds
    std::string byName;          // the calls by name, over all the lines
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Figures Lines(const e2e::StandinLink& link, platform::WindowSystem& real, platform::EventLoop& loop, bool readsLines,
              int rounds, int& said) {
    bench::CountingWindowSystem windows(real);
    windows.readsLines = readsLines;
    bench::TimedLoop timed(loop);
    host::TranscriptWatcher watcher(windows, timed);
    host::ChatScanner scanner(watcher);
    int reported = 0;
    scanner.on_chat_msg = [&](const std::string&, const std::string&) { ++reported; };
    scanner.StartScan();
    // The first look reads the room whole, as it always does.
    const auto settle = loop.Now() + 1500;
    while (loop.Now() < settle) loop.RunUntil(loop.Now() + 20);
    Figures f;
    std::uint64_t calls = 0;
    std::map<std::string, std::uint64_t> byName;
    for (int round = 0; round < rounds; ++round) {
        const std::size_t records = link.Records().size();
        link.Command("say", {"Bob", "one more line " + std::to_string(said++)});
        // The line is in the room before the watch is timed: what the look costs, not the wait.
        if (!link.WaitFor([](const e2e::StandinLink::Record& r) { return r.kind == "say"; },
                          std::chrono::milliseconds(5000), records)) {
            ++f.missed;
            continue;
        }
        const int before = reported;
        windows.Reset();
        timed.Reset();
        const auto deadline = loop.Now() + 2000;
        while (reported == before && loop.Now() < deadline) loop.RunUntil(loop.Now() + 2);
        if (reported == before) ++f.missed;
        f.micros.push_back(timed.BusySeconds() * 1e6);
        calls += windows.HostCalls();
        for (const auto& [name, n] : windows.Counts()) byName[name] += n;
        // Quiet again before the next line.
        const auto quiet = loop.Now() + 300;
        while (loop.Now() < quiet) loop.RunUntil(loop.Now() + 20);
    }
    f.calls = rounds > 0 ? static_cast<double>(calls) / rounds : 0;
    for (const auto& [name, n] : byName)
        if (name != "WindowChanges") f.byName += " " + name + " " + std::to_string(n);
    scanner.StopScan();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    auto link = e2e::StandinLink::FromEnvironment();
    if (!link || !link->Sync()) {
        std::fprintf(stderr, "run through bench/StandinBench.py (GI_BENCH_PARTS=transcript): no stand-in to talk to\n");
        return 2;
    }
    platform::win32::Win32WindowSystem windows;
    platform::win32::Win32EventLoop loop;
    const platform::Hwnd room = host::FindChatRoom(windows);
    const platform::Hwnd transcript = room ? windows.FindWindowExA(room, 0, host::names::kRichText, nullptr) : 0;
    if (!transcript) {
        std::fprintf(stderr, "the stand-in has no chat room open\n");
        return 2;
    }
    std::printf("the room's watch under Wine against the stand-in: the look that finds one new line, median of %d\n",
                rounds);
    std::printf("  %-8s %10s %26s %26s %10s\n", "room", "filled in", "whole: calls   us (median)",
                "end: calls   us (median)", "whole/end");
    int said = 0;
    for (const std::size_t bytes : {std::size_t{100'000}, std::size_t{1'000'000}, std::size_t{10'000'000}}) {
        // Filled as the host fills it over the hours: pieces appended at the end (a rich-text
        // box takes one large text in a time that grows with its square), not through the
        // program's seam, whose wait is bounded.
        const HWND box = reinterpret_cast<HWND>(transcript);
        const auto t0 = Clock::now();
        bool set = true;
        int n = 0;
        for (;;) {
            DWORD_PTR length = 0;
            if (!::SendMessageTimeoutW(box, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 600'000, &length)) {
                set = false;
                break;
            }
            if (length >= bytes) break;
            std::string piece;
            while (piece.size() < std::min<std::size_t>(100'000, bytes - length))
                piece += "Someone" + std::to_string(n++ % 40) + ":\tsome words of an earlier conversation\r\n";
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutA(box, EM_SETSEL, static_cast<WPARAM>(-1), -1, SMTO_NORMAL, 600'000, &result) ||
                !::SendMessageTimeoutA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()), SMTO_NORMAL,
                                       600'000, &result)) {
                set = false;
                break;
            }
        }
        link->Sync(std::chrono::milliseconds(600'000));
        const double filled = std::chrono::duration<double>(Clock::now() - t0).count();
        const auto length = windows.WindowTextLength(transcript);
        if (!set || !length.Answered()) {
            std::printf("  %zu bytes: the stand-in did not take the text\n", bytes);
            continue;
        }
        const Figures whole = Lines(*link, windows, loop, false, rounds, said);
        const Figures end = Lines(*link, windows, loop, true, rounds, said);
        const double w = Median(whole.micros), e = Median(end.micros);
        std::printf("  %-8s %8.1f s %11.1f %14.0f %11.1f %14.0f %9.1fx", bytes >= 10'000'000 ? "10 MB" : bytes >= 1'000'000 ? "1 MB" : "100 KB",
                    filled, whole.calls, w, end.calls, e, e > 0 ? w / e : 0.0);
        if (whole.missed + end.missed > 0) std::printf("  (%d lines not reported)", whole.missed + end.missed);
        std::printf("  [box length %d]\n", *length);
        std::printf("           calls, whole:%s\n           calls, end:%s\n", whole.byName.c_str(), end.byName.c_str());
    }
    return 0;
}
