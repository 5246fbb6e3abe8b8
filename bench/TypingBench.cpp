// A fast typist under Wine: 10,000 characters typed into the regular-scroll idle line, a
// thousand at a time, each thousand queued at once and then taken in as the program's loop
// runs. Prints the keys a second and the processor time, in all and for each thousand, beside
// the same keys into a bare edit control of the platform: a key must cost the program the same
// whether the box holds ten characters or ten thousand.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchProgram.h"
#include "forms/win32/Peers.h"
#include "files/ProfileString.h"
#include "idlers/Form5.h"
#include "shell/Form1.h"

namespace {
struct Figures {
    double wall = 0, cpu = 0, firstWall = 0, lastWall = 0;
};

// Types `keys` characters into `edit` in thousands; `drain` runs the loop until the queue is empty.
template <typename Drain>
Figures Type(HWND edit, int keys, Drain drain) {
    using Clock = std::chrono::steady_clock;
    Figures f;
    const double cpu0 = gi::bench::ThreadCpuSeconds();
    for (int done = 0; done < keys; done += 1000) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 1000 && done + i < keys; ++i)
            ::PostMessageW(edit, WM_CHAR, static_cast<WPARAM>('a' + (done + i) % 26), 1);
        drain();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (done == 0) f.firstWall = ms;
        f.lastWall = ms;
        f.wall += ms;
    }
    f.cpu = gi::bench::ThreadCpuSeconds() - cpu0;
    return f;
}

void Print(const char* what, int keys, const Figures& f) {
    std::printf("%-28s %7.0f keys/s, %6.2f s processor for %d keys; first thousand %6.1f ms, last thousand %6.1f ms\n",
                what, keys / (f.wall / 1000.0), f.cpu, keys, f.firstWall, f.lastWall);
}

LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcW(h, m, w, l); }
}  // namespace

int main(int argc, char** argv) {
    const int keys = argc > 1 ? std::atoi(argv[1]) : 10000;
    gi::bench::BenchProgram bench;
    auto& real = bench.real;
    auto& program = bench.program;
    auto& welcome = program.Welcome();
    auto& regular = program.Regular();
    regular.Show(&welcome);
    auto* peer = dynamic_cast<gi::forms::win32::ChildWindow*>(regular.Text1.Peer());
    if (!peer) return 1;
    const HWND box = peer->Window();
    ::SetFocus(box);

    // The platform alone: the same keys into an edit control of a plain window.
    WNDCLASSW wc{};
    wc.lpfnWndProc = Plain;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"GryvelTypingBench";
    ::RegisterClassW(&wc);
    const HWND frame = ::CreateWindowW(L"GryvelTypingBench", L"bare", WS_OVERLAPPEDWINDOW, 0, 0, 400, 100, nullptr,
                                       nullptr, wc.hInstance, nullptr);
    const HWND bare = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 4, 4, 300,
                                        24, frame, nullptr, wc.hInstance, nullptr);
    ::SendMessageW(bare, EM_SETLIMITTEXT, 0, 0);
    const auto drainBare = [] {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    };
    const Figures platform = Type(bare, keys, drainBare);
    const Figures ours = Type(box, keys, [&real] { real.loop.DoEvents(); });
    Print("the program's idle line", keys, ours);
    Print("a bare edit control", keys, platform);
    std::printf("the line holds %zu characters\n", regular.Text1.Text().size());
    return 0;
}
