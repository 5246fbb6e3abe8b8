#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ChatLine.h"
#include "host/ChatRoom.h"
#include "host/HostModel.h"
#include "host/HostNames.h"
#include "host/WindowText.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32WindowSystem.h"

using namespace gi;

namespace {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    std::string bytes;
};
std::vector<Received> g_received;

// Text is copied into a std::string at once, since the lParam pointer is only good during the
// message. Everything still goes on to DefWindowProcA, which stores the text so that later reads
// find it.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) g_received.push_back({hwnd, message, wParam, reinterpret_cast<const char*>(lParam)});
    if (message == WM_CHAR) g_received.push_back({hwnd, message, wParam, {}});
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Classes last for the whole process, so from the second HostTree on RegisterClassA fails and the
// earlier registration is used; the result is ignored for that reason.
void Register(const char* name) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
}

// A window tree of the host's classes, built in this process: the real calls, real handles.
struct HostTree {
    HostTree() {
        for (const char* c : {host::names::kFrame, host::names::kDocument, host::names::kRichText, host::names::kListBox, host::names::kIcon, host::names::kStatic})
            Register(c);
        frame = ::CreateWindowA(host::names::kFrame, host::names::kFrameCaption, WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                nullptr, nullptr, nullptr);
        CLIENTCREATESTRUCT ccs{};
        area = ::CreateWindowA(host::names::kDocumentArea, nullptr, WS_CHILD, 0, 0, 300, 200, frame, nullptr, nullptr, &ccs);
    }
    ~HostTree() { ::DestroyWindow(frame); }

    HWND Document(const char* caption, bool chat) {
        HWND doc = ::CreateWindowA(host::names::kDocument, caption, WS_CHILD, 0, 0, 100, 100, area, nullptr, nullptr, nullptr);
        if (chat) {
            for (const char* c : {host::names::kRichText, host::names::kRichText, host::names::kListBox, host::names::kIcon, host::names::kStatic})
                ::CreateWindowA(c, "", WS_CHILD, 0, 0, 10, 10, doc, nullptr, nullptr, nullptr);
        }
        // Front-most, as the host shows a newly opened window.
        ::SetWindowPos(doc, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return doc;
    }
    // Looked up with the raw calls, apart from the code under test.
    static HWND Input(HWND room) {
        HWND first = ::FindWindowExA(room, nullptr, host::names::kRichText, nullptr);
        return ::FindWindowExA(room, first, host::names::kRichText, nullptr);
    }

    HWND frame, area;
};

platform::Hwnd H(HWND h) { return reinterpret_cast<platform::Hwnd>(h); }

}  // namespace

TEST(HostWindows, ChatSendDeliversTheExactBytesToTheFrontMostRoom) {
    HostTree host;
    HWND back = host.Document("Back", true);
    HWND front = host.Document("Front", true);
    host.Document("Instant Message From: x", false);
    platform::win32::Win32WindowSystem ws;
    ASSERT_EQ(host::FindChatRoom(ws), H(front));
    ASSERT_NE(host::FindChatRoom(ws), H(back));

    g_received.clear();
    host::ChatSend(ws, host::StyledChatLine(host::kCreditBanner));
    ASSERT_EQ(g_received.size(), 3u);
    for (const auto& r : g_received) EXPECT_EQ(r.window, HostTree::Input(front));
    EXPECT_EQ(g_received[0].bytes, "");
    EXPECT_EQ(g_received[1].bytes,
              "<font face=\"Arial Narrow\">\xB8\x95\xB0\xAF\xB0\x95\xB8  Gryv\xEBl Idle By MoRV");
    EXPECT_EQ(g_received[2].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(g_received[2].wParam, 13u);
}

TEST(HostWindows, NoRoomSendsNothing) {
    HostTree host;
    host.Document("Not a room", false);
    platform::win32::Win32WindowSystem ws;
    g_received.clear();
    host::ChatSend(ws, ">lost");
    EXPECT_TRUE(g_received.empty());
}

TEST(HostWindows, CaptionReadAsTheHostHoldsIt) {
    HostTree host;
    HWND doc = host.Document("Instant Message From: Zo\xEB", false);
    platform::win32::Win32WindowSystem ws;
    platform::win32::Win32Codec codec;
    EXPECT_EQ(host::GetWindowCaption(ws, codec, H(doc)), "Instant Message From: Zoë");
    EXPECT_EQ(host::GetWindowCaption(ws, codec, 0), "");
}

TEST(HostWindows, TranscriptLengthAndStartAsTheScannerReadsThem) {
    HostTree host;
    HWND room = host.Document("Lobby", true);
    HWND transcript = ::FindWindowExA(room, nullptr, host::names::kRichText, nullptr);
    std::string text;
    while (text.size() < 100000) text += "Zo\xEB:\tsome words\r\n";
    ::SetWindowTextA(transcript, text.c_str());
    platform::win32::Win32WindowSystem ws;
    EXPECT_EQ(ws.WindowTextLength(H(transcript)), static_cast<int>(text.size()));
    EXPECT_EQ(ws.ReadWindowTextHead(H(transcript), 8), "Zoë:\tsom");
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(ws.ReadWindowText(H(transcript)).value_or({}).size(), text.size() + lines);  // ë is two bytes in UTF-8
    EXPECT_EQ(ws.WindowTextLength(0), 0);
    EXPECT_EQ(ws.ReadWindowTextHead(0, 8), "");
}

namespace {

// The real calls, with the host closing one window as a walk of the document windows goes on
// from it: the moment a busy host carries out a close the program asked for.
class ClosingUnderTheWalk final : public platform::WindowSystem {
public:
    ClosingUnderTheWalk(platform::WindowSystem& real, HWND victim) : real_(real), victim_(victim) {}
    platform::Hwnd FindWindowA(const char* c, const char* t) override { return real_.FindWindowA(c, t); }
    platform::Hwnd FindWindowExA(platform::Hwnd parent, platform::Hwnd after, const char* c, const char* t) override {
        if (after == H(victim_) && ::IsWindow(victim_)) ::DestroyWindow(victim_);
        return real_.FindWindowExA(parent, after, c, t);
    }
    platform::Hwnd GetWindow(platform::Hwnd w, unsigned r) override { return real_.GetWindow(w, r); }
    int GetClassNameA(platform::Hwnd w, char* b, int n) override { return real_.GetClassNameA(w, b, n); }
    int GetWindowTextLengthA(platform::Hwnd w) override { return real_.GetWindowTextLengthA(w); }
    int GetWindowTextA(platform::Hwnd w, char* b, int n) override { return real_.GetWindowTextA(w, b, n); }
    platform::HostReply<std::intptr_t> SendSetText(platform::Hwnd w, std::string_view t) override { return real_.SendSetText(w, t); }
    platform::HostReply<std::intptr_t> SendMessageA(platform::Hwnd w, unsigned m, std::uintptr_t wp, std::intptr_t lp) override {
        return real_.SendMessageA(w, m, wp, lp);
    }
    bool PostMessageA(platform::Hwnd w, unsigned m, std::uintptr_t wp, std::intptr_t lp) override {
        return real_.PostMessageA(w, m, wp, lp);
    }
    platform::HostReply<bool> EnableWindow(platform::Hwnd w, bool e) override { return real_.EnableWindow(w, e); }
    platform::HostReply<bool> SetWindowPos(platform::Hwnd w, platform::Hwnd a, int x, int y, int cx, int cy, unsigned f) override {
        return real_.SetWindowPos(w, a, x, y, cx, cy, f);
    }
    bool ReleaseCapture() override { return real_.ReleaseCapture(); }
    platform::HostReply<std::string> ReadWindowText(platform::Hwnd w) override { return real_.ReadWindowText(w); }
    platform::HostReply<int> WindowTextLength(platform::Hwnd w) override { return real_.WindowTextLength(w); }
    platform::HostReply<std::string> ReadWindowTextHead(platform::Hwnd w, int n) override { return real_.ReadWindowTextHead(w, n); }
    platform::HostReply<platform::TextLines> ReadWindowTextLines(platform::Hwnd w, int n) override {
        return real_.ReadWindowTextLines(w, n);
    }
    platform::HostReply<std::string> ReadTypedText(platform::Hwnd w) override { return real_.ReadTypedText(w); }
    platform::HostReply<std::intptr_t> SendSetTypedText(platform::Hwnd w, std::string_view t) override {
        return real_.SendSetTypedText(w, t);
    }
    std::uint64_t WindowChanges() override { return real_.WindowChanges(); }

private:
    platform::WindowSystem& real_;
    HWND victim_;
};

}  // namespace

// The platform finds nothing after a window that is gone, so a walk that went on from a window
// the host closed meanwhile would end there: the conversations behind an answered one that was
// closing would go unseen, and the machine, finding none, would look again only at its next
// look for a change that went unreported, a minute later.
TEST(HostWindows, AWalkOfTheDocumentsOutlivesAWindowClosedUnderIt) {
    HostTree host;
    HWND back = host.Document("Instant Message From: Sol01", false);
    HWND middle = host.Document("Instant Message From: Sol02", false);
    HWND front = host.Document("Instant Message From: Sol03", false);
    platform::win32::Win32WindowSystem real;
    ASSERT_EQ(host::Documents(real, H(host.area)), (std::vector<platform::Hwnd>{H(front), H(middle), H(back)}));
    ClosingUnderTheWalk ws(real, middle);
    EXPECT_EQ(host::Documents(ws, H(host.area)), (std::vector<platform::Hwnd>{H(front), H(back)}));
    EXPECT_FALSE(::IsWindow(middle));
}
