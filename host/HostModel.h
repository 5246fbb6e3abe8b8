#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/HostNames.h"
#include "platform/WindowSystem.h"

// The walks over the host's window tree (HostNames.h) that every operation on the host shares:
// from the frame through the document area to the document windows, the n-th child of a class,
// the keyword box's chain, and the press of an icon. Every call looks the windows up afresh.
namespace gi::host {

// The host's frame (top-level, by class), and its document area; 0 when there is none.
platform::Hwnd HostFrame(platform::WindowSystem& ws);
platform::Hwnd DocumentArea(platform::WindowSystem& ws, platform::Hwnd frame);

// The platform finds nothing after a window that is gone, as one the host closed while a walk
// of the document windows went on from it: a walk that ended so lost its place, and the windows
// behind went unseen (a conversation waiting behind one that was closing, the room behind it).
// A walk that ends asks whether the window it went on from is still there, and when it is not,
// walks again from the front, at most this many walks.
inline constexpr int kDocumentWalks = 4;
// Whether `window` is gone (no window has no class name). One call, not to the host's thread.
bool WindowGone(platform::WindowSystem& ws, platform::Hwnd window);

// The front-most document window of `area` that passes `test`, walking them in the host's child
// order; 0 when none does. Like the host's own search, the walk also tests the 0 that ends it
// before giving up, so a test must answer false for 0 (every lookup under 0 finds nothing the
// host made).
template <typename Test>
platform::Hwnd FirstDocument(platform::WindowSystem& ws, platform::Hwnd area, Test&& test) {
    for (int walk = 1;; ++walk) {
        platform::Hwnd candidate = ws.FindWindowExA(area, 0, names::kDocument, nullptr);
        while (true) {
            if (test(candidate)) return candidate;
            if (candidate == platform::kNoWindow) return platform::kNoWindow;
            const platform::Hwnd next = ws.FindWindowExA(area, candidate, names::kDocument, nullptr);
            if (next == platform::kNoWindow && walk < kDocumentWalks && WindowGone(ws, candidate)) break;
            candidate = next;
        }
    }
}

// Every document window of `area`, front-most first; with a caption, only those captioned
// exactly so. None under an area of 0.
std::vector<platform::Hwnd> Documents(platform::WindowSystem& ws, platform::Hwnd area, const char* caption = nullptr);

// The `n`-th child (from 1) of class `className` under `parent`, by the host's chain of n
// lookups, each going on from the one before. A lookup from 0 starts again at the first child,
// so once a child was found and the next lookup finds none the chain ends with 0: fewer than n
// children give 0, and no other child is ever taken in its place.
platform::Hwnd NthChild(platform::WindowSystem& ws, platform::Hwnd parent, const char* className, int n);

// The send icon of an IM window or of the composer: its ninth icon, or 0 with fewer.
platform::Hwnd SendIcon(platform::WindowSystem& ws, platform::Hwnd window);

// True when `window` has a child of each of the chat room's kinds. All four look-ups are made
// every time, as the host expects nothing of their order.
bool HasChatRoomChildren(platform::WindowSystem& ws, platform::Hwnd window);

// True when a caption is an IM window's: "Instant Message" after at most two other characters.
// The caption is UTF-8 of a single-byte code page, so a character is one code point.
bool IsImCaption(std::string_view caption);

// The screen name of the person an IM window's conversation is with, as its caption shows it:
// what follows "Instant Message From: " in an IM caption. Empty when the caption is no IM
// window's or names nobody.
std::string ImCorrespondent(std::string_view caption);

// The keyword box at the end of its chain under the frame; 0 if any link is missing.
platform::Hwnd FindKeywordBox(platform::WindowSystem& ws);

// The host's message box, top-level and captioned exactly so; 0 when it is not up.
platform::Hwnd FindHostMessageBox(platform::WindowSystem& ws);

// Presses a window with the left mouse button (down, then up), as a click on an icon does.
// False when the host did not take both: the press may not have happened.
[[nodiscard]] bool Press(platform::WindowSystem& ws, platform::Hwnd window);

}  // namespace gi::host
