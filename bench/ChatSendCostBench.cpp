// ChatSend through the seam against the same window calls written out inline, on a window tree
// of the host's classes in this process. Prints microseconds per line and the ratio.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "platform/win32/Win32WindowSystem.h"

namespace {

LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcA(h, m, w, l); }

HWND Make(const char* cls, const char* caption, HWND parent) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = cls;
    ::RegisterClassA(&wc);
    return ::CreateWindowA(cls, caption, parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
}

// The algorithm's calls, written out with nothing around them.
void BareChatSend(const char* line) {
    HWND frame = ::FindWindowA("AOL Frame25", nullptr);
    HWND area = ::FindWindowExA(frame, nullptr, "MDIClient", nullptr);
    HWND room = ::FindWindowExA(area, nullptr, "AOL Child", nullptr);
    while (true) {
        HWND a = ::FindWindowExA(room, nullptr, "RICHCNTL", nullptr);
        HWND b = ::FindWindowExA(room, nullptr, "_AOL_Listbox", nullptr);
        HWND c = ::FindWindowExA(room, nullptr, "_AOL_Icon", nullptr);
        HWND d = ::FindWindowExA(room, nullptr, "_AOL_Static", nullptr);
        if ((a && b && c && d) || !room) break;
        room = ::FindWindowExA(area, room, "AOL Child", nullptr);
    }
    HWND first = ::FindWindowExA(room, nullptr, "RICHCNTL", nullptr);
    HWND input = ::FindWindowExA(room, first, "RICHCNTL", nullptr);
    ::SendMessageA(input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    ::SendMessageA(input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line));
    ::SendMessageA(input, WM_CHAR, 13, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 2000;
    HWND frame = Make("AOL Frame25", "America  Online", nullptr);
    HWND area = Make("MDIClient", nullptr, frame);
    HWND room = Make("AOL Child", "Lobby", area);
    for (const char* c : {"RICHCNTL", "RICHCNTL", "_AOL_Listbox", "_AOL_Icon", "_AOL_Static"}) Make(c, "", room);
    HWND front = Make("AOL Child", "Instant Message", area);  // one window passed over
    ::SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    const std::string utf8 = gi::host::StyledChatLine(gi::host::kCreditBanner);
    std::string ansi;
    {
        // The ANSI bytes of the same line, so both sides send the same text.
        wchar_t wide[256];
        const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, 256);
        char bytes[256];
        ::WideCharToMultiByte(CP_ACP, 0, wide, n, bytes, 256, nullptr, nullptr);
        ansi = bytes;
    }
    gi::platform::win32::Win32WindowSystem ws;
    using Clock = std::chrono::steady_clock;
    // Many short rounds, the two sides back to back in each and taking turns to go first: the
    // shared machine's load changes within seconds, and a round's two sides then see the same
    // load. The figure is the median of the rounds' ratios; each side's best round beside it.
    const int rounds = 41;
    const int perRound = lines / 10 > 0 ? lines / 10 : 1;
    std::vector<double> ratios;
    double bestSeam = 1e9, bestBare = 1e9;
    const auto seam = [&] {
        const auto t0 = Clock::now();
        for (int i = 0; i < perRound; ++i) gi::host::ChatSend(ws, utf8);
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / perRound;
    };
    const auto bare = [&] {
        const auto t0 = Clock::now();
        for (int i = 0; i < perRound; ++i) BareChatSend(ansi.c_str());
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / perRound;
    };
    seam();  // warm both paths before the first measured round
    bare();
    for (int round = 0; round < rounds; ++round) {
        double s = 0, b = 0;
        if (round % 2 == 0) {
            s = seam();
            b = bare();
        } else {
            b = bare();
            s = seam();
        }
        ratios.push_back(s / b);
        bestSeam = std::min(bestSeam, s);
        bestBare = std::min(bestBare, b);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("ChatSend through the seam: %.1f us/line (best round)\n", bestSeam);
    std::printf("bare window calls inline:  %.1f us/line (best round)\n", bestBare);
    std::printf("ratio seam/bare: %.3f, median of %d rounds of %d lines a side (middle half %.3f-%.3f)\n",
                ratios[ratios.size() / 2], rounds, perRound, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);
    ::DestroyWindow(frame);
    return 0;
}
