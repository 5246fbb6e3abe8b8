// What keeping the person's typed text costs, under Wine: ChatSend into a room whose input box
// is a real rich-edit box on a thread of its own (so every message crosses threads, as into the
// host), beside the ChatSend of the version before it (its calls written out below), with the
// box empty and with a half line in it; and the chat recorder's log kept on disk, a durable
// append per line. Prints figures and ratios; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/BeforeChatSend.h"
#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "host/HostModel.h"
#include "host/HostNames.h"
#include "files/KeptChatLog.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32WindowSystem.h"

using namespace gi;
using Clock = std::chrono::steady_clock;

namespace {

LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return ::DefWindowProcA(h, m, w, l); }
WNDPROC g_richEdit = nullptr;
// Enter sends the box's text and empties it, as the host's box does.
LRESULT CALLBACK Input(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_CHAR && w == 13) {
        ::CallWindowProcA(g_richEdit, h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        return 0;
    }
    return ::CallWindowProcA(g_richEdit, h, m, w, l);
}

HWND Make(const char* cls, HWND parent) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Plain;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = cls;
    ::RegisterClassA(&wc);
    return ::CreateWindowA(cls, "", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
}

// Documents the host shows in front of the room, made on the host's thread.
constexpr UINT kAddDocuments = WM_APP + 1;
HWND g_area = nullptr;

// The host: a frame, a room with a real rich-edit input, a loop answering messages.
void Host(HWND* input, HANDLE ready) {
    ::LoadLibraryW(L"riched20.dll");
    WNDCLASSEXA rich{};
    rich.cbSize = sizeof rich;
    ::GetClassInfoExA(nullptr, "RichEdit20A", &rich);
    g_richEdit = rich.lpfnWndProc;
    rich.lpfnWndProc = Input;
    rich.hInstance = ::GetModuleHandleA(nullptr);
    rich.lpszClassName = host::names::kRichText;
    rich.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    ::RegisterClassExA(&rich);
    HWND frame = Make(host::names::kFrame, nullptr);
    HWND area = Make(host::names::kDocumentArea, frame);
    g_area = area;
    HWND room = Make(host::names::kDocument, area);
    ::CreateWindowA(host::names::kRichText, "", WS_CHILD, 0, 0, 10, 10, room, nullptr, nullptr, nullptr);
    *input = ::CreateWindowA(host::names::kRichText, "", WS_CHILD, 0, 0, 10, 10, room, nullptr, nullptr, nullptr);
    for (const char* c : {host::names::kListBox, host::names::kIcon, host::names::kStatic}) Make(c, room);
    ::SetEvent(ready);
    MSG m;
    while (::GetMessageA(&m, nullptr, 0, 0) > 0) {
        if (m.message == kAddDocuments) {
            for (WPARAM i = 0; i < m.wParam; ++i) Make(host::names::kDocument, area);
            ::SetEvent(ready);
        }
        ::DispatchMessageA(&m);
    }
    ::DestroyWindow(frame);
}

template <typename Work>
double MicrosPerCall(int calls, Work work) {
    const auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) work();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / calls;
}

}  // namespace

int main(int argc, char** argv) {
    const int perRound = argc > 1 ? std::atoi(argv[1]) : 40;
    HWND input = nullptr;
    HANDLE ready = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread host(Host, &input, ready);
    ::WaitForSingleObject(ready, INFINITE);
    const DWORD hostThread = ::GetWindowThreadProcessId(input, nullptr);

    platform::win32::Win32WindowSystem ws;
    const std::string line = host::StyledChatLine(host::kCreditBanner);
    const std::string held = "see you at six, and bring the map we spoke of";
    const auto before = [&] { bench::BeforeChatSend(ws, line); };
    const auto empty = [&] { (void)host::ChatSend(ws, line); };
    const auto holding = [&] {
        // The person's half line, set outside the timing's point.
        static_cast<void>(ws.SendSetText(reinterpret_cast<platform::Hwnd>(input), held));
        (void)host::ChatSend(ws, line);
    };
    const auto setOnly = [&] { static_cast<void>(ws.SendSetText(reinterpret_cast<platform::Hwnd>(input), held)); };
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // Rounds that take turns, so that the machine's changing load falls on every side alike.
    const int rounds = 21;
    int shown = 0;
    for (const int inFront : {0, 10}) {
        if (inFront > shown) {
            ::ResetEvent(ready);
            ::PostThreadMessageA(hostThread, kAddDocuments, static_cast<WPARAM>(inFront - shown), 0);
            ::WaitForSingleObject(ready, INFINITE);
            shown = inFront;
        }
        std::vector<double> b, e, h, s;
        for (int r = 0; r < rounds; ++r) {
            b.push_back(MicrosPerCall(perRound, before));
            e.push_back(MicrosPerCall(perRound, empty));
            h.push_back(MicrosPerCall(perRound, holding));
            s.push_back(MicrosPerCall(perRound, setOnly));
        }
        std::vector<double> ratioEmpty, ratioHeld;
        for (int r = 0; r < rounds; ++r) {
            ratioEmpty.push_back(e[r] / b[r]);
            ratioHeld.push_back((h[r] - s[r]) / b[r]);
        }
        std::printf("ChatSend into a box on another thread, %d documents in front of the room, median of %d rounds of %d lines:\n",
                    inFront, rounds, perRound);
        std::printf("  the version before (three messages):  %8.1f us/line\n", median(b));
        std::printf("  now, the box empty:                    %8.1f us/line   ratio %.3f\n", median(e), median(ratioEmpty));
        std::printf("  now, a half line held and put back:    %8.1f us/line   ratio %.3f (the bench's own set of the half line taken out)\n",
                    median(h) - median(s), median(ratioHeld));
    }

    // The recorder's log kept on disk: one durable append per line.
    platform::win32::Win32FileSystem files;
    const auto folder = files.UserDataFolder();
    const std::string path = folder.path + "\\bench unsaved chat log.journal";
    files.ReplaceFileContents(path, "");
    files::KeptChatLog kept(files, path);
    (void)kept.Leftover();
    std::vector<double> perLine;
    for (int r = 0; r < rounds; ++r)
        perLine.push_back(MicrosPerCall(perRound, [&] {
            (void)kept.Append({{1'797'000'000, 60}, "Someone", "a line of an ordinary length, said in the room"});
        }));
    const double us = median(perLine);
    std::printf("recorder log kept on disk: %.1f us per line (durable append); at ten lines a second %.2f%% of one core\n",
                us, us * 10 / 1e4);
    files.ReplaceFileContents(path, "");
    ::DeleteFileA(path.c_str());

    ::PostThreadMessageA(hostThread, WM_QUIT, 0, 0);
    host.join();
    return 0;
}
