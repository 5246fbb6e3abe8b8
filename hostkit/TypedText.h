#pragma once
#include <string>
#include <string_view>

#include "hostkit/HostRead.h"
#include "hostkit/platform/WindowSystem.h"

namespace gi::hostkit {

// What became of text a person had typed into a box of the host and not sent, when the
// program typed into the same box.
enum class TypedText {
    None,       // the box held nothing of the person's
    Restored,   // it was put back after the program's text went out, the caret at its end
    MayBeLost,  // the host did not answer when it was being put back: it may be gone
};

// The person's half-typed text in `box`, read just before the program replaces it: the box's
// whole text, except when it is what the program itself left there (a line whose Enter or send
// the host did not take, see LeftInBox), which is no one's. Empty when the box holds nothing
// of the person's; not answered when the host did not answer the read.
HostRead<std::string> ReadPersonsText(platform::WindowSystem& ws, platform::Hwnd box);

// Puts `text` back into `box` with the caret at its end. Restored, or MayBeLost when the host
// did not answer; None for an empty text (nothing is sent).
TypedText PutBack(platform::WindowSystem& ws, platform::Hwnd box, std::string_view text);

// The program typed `text` into `box` and the host did not take the Enter or the send that
// follows: the text stays there, and the next reader of the box must not take it for the
// person's. Only the latest such text is remembered; a later answered send into the box
// forgets it (Forget).
void LeftInBox(const platform::WindowSystem& ws, platform::Hwnd box, std::string_view text);
void ForgetLeftInBox(const platform::WindowSystem& ws, platform::Hwnd box);

}  // namespace gi::hostkit
