#pragma once
#include <string_view>
#include <vector>

#include "host/TypedText.h"
#include "platform/Platform.h"

namespace gi::host {

// How long SendInstantMessage waits for the composer to be ready, and then for it to close or
// for the host's message box. The host fetches the composer and sends the message over the
// network, which can take seconds on a slow line; half a minute covers that, and is short
// enough that a host that is gone or stuck does not hold the caller (a menu command) for long.
inline constexpr platform::Millis kComposerOpenBound = 30'000;
inline constexpr platform::Millis kComposerSendBound = 30'000;
// How often the waits look, while the program's events go on.
inline constexpr platform::Millis kImWaitPoll = 50;

// True when `window` is an instant-message window of the host now: its caption holds
// "Instant Message" after at most two other characters (the composer, "Send Instant Message",
// never qualifies). A handle kept across a wait may have closed.
bool IsIMWindow(platform::Platform& p, platform::Hwnd window);

// Every instant-message window of the host, front-most first: one walk over the document
// windows. For a caller that has to pass over some conversations and answer one behind them.
std::vector<platform::Hwnd> IMWindows(platform::Platform& p);

// True when an instant-message window has what a reply needs: its reply box (the second rich-
// text box) and its send icon. The host makes the window first and its children after, so a
// window found at once may not be ready yet.
bool ImWindowReady(platform::WindowSystem& ws, platform::Hwnd window);

// What became of a reply.
enum class ReplyOutcome {
    Sent,        // the host took the text and the press of the send icon
    NotSent,     // no window, it closed while the reply's events ran, or it has no send icon
    NotAnswered, // the host did not take the text or the press: nothing went out; try later
    PersonTyped  // the person typed into the box while the reply waited in it: not sent, and
                 // what they typed is theirs (put back with what they had begun)
};
struct ReplyResult {
    ReplyOutcome outcome = ReplyOutcome::NotSent;
    // What became of a reply the person had begun in the window's reply box.
    TypedText typed = TypedText::None;
    std::string begun;  // what the person had in the box: read before, and typed while the reply waited

    bool operator==(ReplyOutcome o) const { return outcome == o; }
};

// Types `text` into the reply box of the instant-message window `im`, wherever it stands, lets
// pending events run once, then presses its send icon, looked up after those events; a window
// that closed meanwhile gets no press. Nothing happens without a window; with fewer than nine
// icons nothing is pressed. Like ChatSend, a caller learns from the result what became of the
// reply, and a reply the person had begun in the box is read first and put back afterwards,
// caret at its end (whether the program's reply went out or not). The events let the person
// type too: a box that no longer holds just the reply when the icon is due is not sent.
ReplyResult RespondToIM(platform::Platform& p, platform::Hwnd im, std::string_view text);

// How a SendInstantMessage ended.
enum class ImOutcome {
    Sent,          // the composer closed after the send
    HostBox,       // the host answered with its message box (dismissed, the composer closed)
    NotConfirmed   // a wait ran out, the program ended, or the host stopped answering
};

// Opens the host's composer for `recipient` through the keyword box, fills in `message`, sends
// it, and waits until the composer closes or the host's "America Online" message box appears
// (answered with the space bar, and the composer closed). Events go on during both waits, so
// another SendInstantMessage may run and finish inside it. Each wait gives up after its bound
// (kComposerOpenBound, kComposerSendBound), or when the program ends; a host that does not
// answer the keyword or the composer ends it at once, as the message cannot have gone.
// Only a composer that opened after the keyword is used: one already open (left by an earlier
// call that gave up before the host showed it) may be addressed to someone else.
ImOutcome SendInstantMessage(platform::Platform& p, std::string_view recipient, std::string_view message);

// The host's reserved names switch the user's incoming instant messages off and on. False
// when the switch could not be confirmed: the person who chose it is told (kImsNotConfirmed).
bool IMsOff(platform::Platform& p);
bool IMsOn(platform::Platform& p);

// What the person who chose "IMs Off" or "Ims On" is told when it could not be confirmed.
inline constexpr const char* kImsOffNotConfirmed =
    "IMs Off could not be confirmed: the host did not answer in time. Instant messages may still "
    "be on. Choose IMs Off again once the host answers.";
inline constexpr const char* kImsOnNotConfirmed =
    "Ims On could not be confirmed: the host did not answer in time. Instant messages may still "
    "be off. Choose Ims On again once the host answers.";

}  // namespace gi::host
