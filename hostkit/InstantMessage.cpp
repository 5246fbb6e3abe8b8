#include "hostkit/InstantMessage.h"

#include <algorithm>
#include <string>

#include "hostkit/Keyword.h"
#include "hostkit/WindowText.h"

namespace gi::hostkit {

using platform::Hwnd;
using platform::kNoWindow;

namespace {

constexpr const char* kComposerCaption = "Send Instant Message";

// Characters before the first "Instant Message" of a caption, or -1 when it has none. The
// caption is UTF-8 of a single-byte code page, so a character is one code point.
std::ptrdiff_t LeadingCharacters(std::string_view caption) {
    const auto at = caption.find("Instant Message");
    if (at == std::string_view::npos) return -1;
    return std::count_if(caption.begin(), caption.begin() + static_cast<std::ptrdiff_t>(at),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

Hwnd SecondRichText(platform::WindowSystem& ws, Hwnd window) {
    const Hwnd first = ws.FindWindowExA(window, 0, "RICHCNTL", nullptr);
    return ws.FindWindowExA(window, first, "RICHCNTL", nullptr);
}

void Press(platform::WindowSystem& ws, Hwnd icon) {
    ws.SendMessageA(icon, platform::msg::kLButtonDown, 0, 0);
    ws.SendMessageA(icon, platform::msg::kLButtonUp, 0, 0);
}

// The composers open now, front-most first.
std::vector<Hwnd> Composers(platform::WindowSystem& ws, Hwnd area) {
    std::vector<Hwnd> found;
    if (area == kNoWindow) return found;
    for (Hwnd w = ws.FindWindowExA(area, 0, "AOL Child", kComposerCaption); w != kNoWindow;
         w = ws.FindWindowExA(area, w, "AOL Child", kComposerCaption))
        found.push_back(w);
    return found;
}

// Where the composer shows its addressee (an "_AOL_Edit" child), it must be `recipient`: a
// composer that opens late for an earlier switch that gave up may come up while this one waits.
// A composer without that child is taken as it is.
bool AddressedTo(platform::Platform& p, Hwnd composer, std::string_view recipient) {
    const Hwnd to = p.windows.FindWindowExA(composer, 0, "_AOL_Edit", nullptr);
    if (to == kNoWindow) return true;
    const std::string addressee = p.windows.ReadWindowText(to);
    // A host that did not answer is not waited for: the send that follows fails at once.
    return addressee == recipient || !p.windows.Answering(to);
}

bool Contains(const std::vector<Hwnd>& windows, Hwnd w) {
    return std::find(windows.begin(), windows.end(), w) != windows.end();
}

// Waits a little while events go on; false once the bound is reached or the program ends.
bool WaitMore(platform::EventLoop& loop, platform::Millis deadline) {
    if (loop.Quitting() || loop.Now() >= deadline) return false;
    loop.RunUntil(std::min(loop.Now() + kImWaitPoll, deadline));
    return !loop.Quitting();
}

}  // namespace

Hwnd NinthIcon(platform::WindowSystem& ws, Hwnd window) {
    Hwnd icon = kNoWindow;
    for (int i = 0; i < 9; ++i) {
        icon = ws.FindWindowExA(window, icon, "_AOL_Icon", nullptr);
        // Searching on from 0 would start again at the first icon and name a wrong one.
        if (icon == kNoWindow) return kNoWindow;
    }
    return icon;
}

bool ImWindowReady(platform::WindowSystem& ws, Hwnd window) {
    return SecondRichText(ws, window) != platform::kNoWindow && NinthIcon(ws, window) != platform::kNoWindow;
}

bool IsIMWindow(platform::Platform& p, Hwnd window) {
    if (window == kNoWindow) return false;
    const auto lead = LeadingCharacters(GetWindowCaption(p.windows, p.codec, window));
    return lead >= 0 && lead <= 2;
}

Hwnd FindIMWindow(platform::Platform& p) {
    auto& ws = p.windows;
    const Hwnd frame = ws.FindWindowA("AOL Frame25", nullptr);
    const Hwnd area = ws.FindWindowExA(frame, 0, "MDIClient", nullptr);
    Hwnd candidate = ws.FindWindowExA(area, 0, "AOL Child", nullptr);
    while (true) {
        const auto lead = LeadingCharacters(GetWindowCaption(ws, p.codec, candidate));
        if (lead >= 0 && lead <= 2) return candidate;
        if (candidate == kNoWindow) return kNoWindow;
        candidate = ws.FindWindowExA(area, candidate, "AOL Child", nullptr);
    }
}

std::vector<Hwnd> IMWindows(platform::Platform& p) {
    auto& ws = p.windows;
    std::vector<Hwnd> found;
    const Hwnd frame = ws.FindWindowA("AOL Frame25", nullptr);
    if (frame == kNoWindow) return found;
    const Hwnd area = ws.FindWindowExA(frame, 0, "MDIClient", nullptr);
    if (area == kNoWindow) return found;
    for (Hwnd w = ws.FindWindowExA(area, 0, "AOL Child", nullptr); w != kNoWindow;
         w = ws.FindWindowExA(area, w, "AOL Child", nullptr))
        if (IsIMWindow(p, w)) found.push_back(w);
    return found;
}

void RespondToIM(platform::Platform& p, std::string_view text) { RespondToIM(p, FindIMWindow(p), text); }

void RespondToIM(platform::Platform& p, Hwnd im, std::string_view text) {
    auto& ws = p.windows;
    if (im == kNoWindow) return;
    const Hwnd input = SecondRichText(ws, im);
    ws.SendSetText(input, text);
    // A hung host refused the text; it may answer again while the events below run, and the
    // send icon would then send an empty reply box. The caller answers the window later.
    if (!ws.Answering(input)) return;
    p.loop.DoEvents();
    // Events ran: the host may have closed the window meanwhile, and a handle kept from before
    // could name another window by now. The send icon is looked up afresh, in the same window.
    if (!IsIMWindow(p, im)) return;
    Press(ws, NinthIcon(ws, im));
}

ImOutcome SendInstantMessage(platform::Platform& p, std::string_view recipient, std::string_view message) {
    auto& ws = p.windows;
    auto& loop = p.loop;
    const Hwnd frame = ws.FindWindowA("AOL Frame25", nullptr);
    const Hwnd area = ws.FindWindowExA(frame, 0, "MDIClient", nullptr);
    // A composer already open is not the one this keyword opens: one left by a switch that gave
    // up before the host showed it may be addressed to the other reserved name.
    const std::vector<Hwnd> before = Composers(ws, area);
    Keyword(ws, "aol://9293:" + std::string(recipient));
    // The keyword never reached a host that did not answer: no composer will open for it.
    if (const Hwnd box = FindKeywordBox(ws); box && !ws.Answering(box)) return ImOutcome::NotConfirmed;

    Hwnd composer = kNoWindow;
    Hwnd input = kNoWindow;
    Hwnd send = kNoWindow;
    for (const auto deadline = loop.Now() + kComposerOpenBound;;) {
        loop.DoEvents();
        composer = kNoWindow;
        for (const Hwnd w : Composers(ws, area))
            if (!Contains(before, w) && AddressedTo(p, w, recipient)) {
                composer = w;
                break;
            }
        input = ws.FindWindowExA(composer, 0, "RICHCNTL", nullptr);
        send = NinthIcon(ws, composer);
        if (composer && input && send) break;
        if (!WaitMore(loop, deadline)) return ImOutcome::NotConfirmed;
    }

    ws.SendSetText(input, message);
    Press(ws, send);
    // A message the host did not take is not sent: say so now rather than after the bound.
    if (!ws.Answering(send)) return ImOutcome::NotConfirmed;

    for (const auto deadline = loop.Now() + kComposerSendBound;;) {
        loop.DoEvents();
        const Hwnd box = ws.FindWindowA("#32770", "America Online");
        const bool open = Contains(Composers(ws, area), composer);
        if (box) {
            // Posting to handle 0 would land in this program's own queue: only real windows.
            if (const Hwnd button = ws.FindWindowExA(box, 0, "Button", nullptr)) {
                ws.PostMessageA(button, platform::msg::kKeyDown, 32, 0);
                ws.PostMessageA(button, platform::msg::kKeyUp, 32, 0);
            }
            if (open) ws.PostMessageA(composer, platform::msg::kClose, 0, 0);
            return ImOutcome::HostBox;
        }
        if (!open) return ImOutcome::Sent;
        if (!WaitMore(loop, deadline)) return ImOutcome::NotConfirmed;
    }
}

bool IMsOff(platform::Platform& p) { return SendInstantMessage(p, "$IM_OFF", "=)") != ImOutcome::NotConfirmed; }
bool IMsOn(platform::Platform& p) { return SendInstantMessage(p, "$IM_ON", "=)") != ImOutcome::NotConfirmed; }

}  // namespace gi::hostkit
