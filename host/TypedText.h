#pragma once
#include <string>
#include <string_view>

#include "platform/WindowSystem.h"

namespace gi::host {

// What became of text a person had typed into a box of the host and not sent, when the
// program typed into the same box.
enum class TypedText {
    None,       // the box held nothing of the person's
    Restored,   // it was put back after the program's text went out, the caret at its end
    MayBeLost,  // the host did not answer when it was being put back: it may be gone
};

// The person's half-typed text in `box`, read just before the program replaces it: the box's
// whole text without what the program itself left there (see LeftInBox), which is no one's. Empty when the box holds nothing
// of the person's; not answered when the host did not answer the read.
platform::HostReply<std::string> ReadPersonsText(platform::WindowSystem& ws, platform::Hwnd box);

// What the person typed into a box that held `ours` (the program's text) and now holds `now`:
// their keys went in at the caret, before or after it, so what is left once `ours` is taken out
// (all of `now` when it no longer holds `ours` whole).
std::string KeysAround(const std::string& now, const std::string& ours);

// Puts `text` back into `box` with the caret at its end. Restored, or MayBeLost when the host
// did not answer either message; None for an empty text (nothing is sent).
TypedText PutBack(platform::WindowSystem& ws, platform::Hwnd box, std::string_view text);

// The program put `text` into `box`. Until it puts something else there, a box found holding
// just that text holds no one's words: a line whose Enter the host did not take, or a reply a
// host left in the box after sending it, is never put back as the person's.
void LeftInBox(const platform::WindowSystem& ws, platform::Hwnd box, std::string_view text);

}  // namespace gi::host
