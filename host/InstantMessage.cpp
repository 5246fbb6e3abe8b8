#include "host/InstantMessage.h"

#include <algorithm>
#include <string>

#include "host/HostModel.h"
#include "host/ImConversation.h"
#include "host/Keyword.h"
#include "host/WindowText.h"

namespace gi::host {

using platform::Hwnd;
using platform::kNoWindow;

namespace {

// The composers open now, front-most first.
std::vector<Hwnd> Composers(platform::WindowSystem& ws, Hwnd area) {
    return Documents(ws, area, names::kComposerCaption);
}

// Where the composer shows its addressee (an "_AOL_Edit" child), it must be `recipient`: a
// composer that opens late for an earlier switch that gave up may come up while this one waits.
// A composer without that child is taken as it is.
bool AddressedTo(platform::Platform& p, Hwnd composer, std::string_view recipient) {
    const Hwnd to = p.windows.FindWindowExA(composer, 0, names::kAddressee, nullptr);
    if (to == kNoWindow) return true;
    const auto addressee = p.windows.ReadWindowText(to);
    // A host that did not answer is not waited for: the send that follows fails at once.
    return !addressee.Answered() || *addressee == recipient;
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

bool ImWindowReady(platform::WindowSystem& ws, Hwnd window) {
    return ReplyBox(ws, window) != kNoWindow && SendIcon(ws, window) != kNoWindow;
}

bool IsIMWindow(platform::Platform& p, Hwnd window) {
    return window != kNoWindow && IsImCaption(GetWindowCaption(p.windows, p.codec, window));
}

std::vector<Hwnd> IMWindows(platform::Platform& p) {
    auto& ws = p.windows;
    std::vector<Hwnd> found;
    const Hwnd frame = HostFrame(ws);
    if (frame == kNoWindow) return found;
    for (const Hwnd w : Documents(ws, DocumentArea(ws, frame)))
        if (IsIMWindow(p, w)) found.push_back(w);
    return found;
}

ReplyResult RespondToIM(platform::Platform& p, Hwnd im, std::string_view text) {
    auto& ws = p.windows;
    if (im == kNoWindow) return {};
    const Hwnd input = ReplyBox(ws, im);
    // What the person began to write is theirs: read just before it is replaced, and put back
    // once the reply went (or did not).
    auto begun = input == kNoWindow ? platform::HostReply<std::string>::Answer({}) : ReadPersonsText(ws, input);
    if (!begun.Answered()) return {ReplyOutcome::NotAnswered, TypedText::None, {}};
    ReplyResult result{ReplyOutcome::NotSent, TypedText::None, *std::move(begun)};
    const auto finish = [&](ReplyOutcome outcome) {
        result.outcome = outcome;
        // The window may have closed while events ran: then there is no box to put it back into.
        if (!result.begun.empty())
            result.typed = IsIMWindow(p, im) ? PutBack(ws, input, result.begun) : TypedText::MayBeLost;
        return result;
    };

    // A box holds no NUL: the text a box is given ends at the first one, and what the box is read
    // back to hold is compared with that, not with the whole string, which it never holds.
    text = text.substr(0, text.find('\0'));
    const bool set = ws.SendSetText(input, text).Answered();
    LeftInBox(ws, input, text);
    // A hung host refused the text; it may answer again while the events below run, and the
    // send icon would then send an empty reply box. The caller answers the window later.
    if (!set) return finish(ReplyOutcome::NotAnswered);
    p.loop.DoEvents();
    // Events ran: the host may have closed the window meanwhile, and a handle kept from before
    // could name another window by now: no reply can go to it, then or later. The send icon is
    // looked up afresh, in the same window.
    if (!IsIMWindow(p, im)) return finish(ReplyOutcome::NotSent);
    // The person's keys reach the box while the program's events run: sent now, they would go
    // out inside the away reply, as the program's words.
    const auto now = ws.ReadTypedText(input);
    if (!now.Answered()) return finish(ReplyOutcome::NotAnswered);
    const std::string ours = p.codec.FromAnsi(p.codec.ToAnsi(text));
    if (*now != ours) {
        result.begun += KeysAround(*now, ours);
        return finish(ReplyOutcome::PersonTyped);
    }
    const Hwnd send = SendIcon(ws, im);
    if (!Press(ws, send)) return finish(ReplyOutcome::NotAnswered);
    return finish(send == kNoWindow ? ReplyOutcome::NotSent : ReplyOutcome::Sent);
}

ImOutcome SendInstantMessage(platform::Platform& p, std::string_view recipient, std::string_view message) {
    auto& ws = p.windows;
    auto& loop = p.loop;
    const Hwnd area = DocumentArea(ws, HostFrame(ws));
    // A composer already open is not the one this keyword opens: one left by a switch that gave
    // up before the host showed it may be addressed to the other reserved name.
    const std::vector<Hwnd> before = Composers(ws, area);
    // The keyword never reached a host that did not answer: no composer will open for it.
    if (!Keyword(ws, names::kImLink + std::string(recipient))) return ImOutcome::NotConfirmed;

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
        input = NthChild(ws, composer, names::kRichText, names::kMessageInput);
        send = SendIcon(ws, composer);
        if (composer && input && send) break;
        if (!WaitMore(loop, deadline)) return ImOutcome::NotConfirmed;
    }

    const bool set = ws.SendSetText(input, message).Answered();
    const bool pressed = Press(ws, send);
    // A message the host did not take is not sent: say so now rather than after the bound.
    if (!set || !pressed) return ImOutcome::NotConfirmed;

    for (const auto deadline = loop.Now() + kComposerSendBound;;) {
        loop.DoEvents();
        const Hwnd box = FindHostMessageBox(ws);
        const bool open = Contains(Composers(ws, area), composer);
        if (box) {
            // Posting to handle 0 would land in this program's own queue: only real windows.
            if (const Hwnd button = ws.FindWindowExA(box, 0, names::kMessageBoxButton, nullptr)) {
                ws.PostMessageA(button, platform::msg::kKeyDown, names::kSpaceKey, 0);
                ws.PostMessageA(button, platform::msg::kKeyUp, names::kSpaceKey, 0);
            }
            if (open) ws.PostMessageA(composer, platform::msg::kClose, 0, 0);
            return ImOutcome::HostBox;
        }
        if (!open) return ImOutcome::Sent;
        if (!WaitMore(loop, deadline)) return ImOutcome::NotConfirmed;
    }
}

bool IMsOff(platform::Platform& p) { return SendInstantMessage(p, names::kImsOffName, "=)") != ImOutcome::NotConfirmed; }
bool IMsOn(platform::Platform& p) { return SendInstantMessage(p, names::kImsOnName, "=)") != ImOutcome::NotConfirmed; }

}  // namespace gi::host
