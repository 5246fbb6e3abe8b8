#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/HostReply.h"
#include "platform/Hwnd.h"
#include "platform/TextLines.h"

namespace gi::platform {

// How long one message to the host may wait for it. A thread of the host that lets one wait
// run out is counted as not answering, and every further message to it fails at once until it
// answers again (see HungThreads), so a hung host holds the program's thread for this long at
// most once per hang: the program's own windows answer a click within this bound plus the
// work of the handler that was running.
inline constexpr unsigned kHostCallTimeoutMs = 500;

// The window-system calls of the seam, in the platform's own shapes: every call the program
// makes to the host's windows, and the few that the simulated forms make on the simulated
// desktop as the real toolkit makes them on the program's own windows (SetWindowPos,
// ReleaseCapture). The program's own windows are otherwise the forms toolkit's business and
// do not pass here. Texts are UTF-8 here; an implementation converts them to and from the
// system's ANSI code page at the call, because the host is an 8-bit program and is driven
// with the A calls. Every call that waits on the window's thread says in its result whether
// that thread answered (HostReply); the others ask nothing of another program.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // FindWindowA / FindWindowExA. A null class name or caption matches any, as the
    // platform's null pointer does.
    virtual Hwnd FindWindowA(const char* className, const char* caption) = 0;
    virtual Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className,
                              const char* caption) = 0;
    virtual Hwnd GetWindow(Hwnd window, unsigned relation) = 0;
    // GetClassNameA into a caller's buffer of `size` bytes; returns the count copied.
    virtual int GetClassNameA(Hwnd window, char* buffer, int size) = 0;
    virtual int GetWindowTextLengthA(Hwnd window) = 0;
    // GetWindowTextA: up to size-1 ANSI bytes and a NUL into buffer; returns the count copied.
    virtual int GetWindowTextA(Hwnd window, char* buffer, int size) = 0;

    // Messages sent to a window of another thread (every Send below, ReadWindowText and the
    // other text reads, EnableWindow and SetWindowPos, which the platform sends on) wait at
    // most kHostCallTimeoutMs. A wait that runs out counts that thread as not answering, and
    // every further message to it fails at once until it shows that it answers again; the news
    // that it does arrives through the program's event loop, so it shows after the program
    // processed events. Each such call is not answered when its wait ran out or it was refused
    // so. A window of the program's own thread, and a handle that names no window, answer
    // (with 0, or nothing, for no window).

    // SendMessageA with WM_SETTEXT; `text` is converted to the ANSI code page first.
    virtual HostReply<std::intptr_t> SendSetText(Hwnd window, std::string_view text) = 0;
    // SendMessageA with a plain message (WM_CHAR, WM_LBUTTONDOWN/UP).
    virtual HostReply<std::intptr_t> SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                                                  std::intptr_t lParam) = 0;
    // PostMessageA (WM_CLOSE, WM_KEYDOWN, WM_KEYUP).
    virtual bool PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;

    // The platform's answers (EnableWindow: whether the window was disabled before).
    virtual HostReply<bool> EnableWindow(Hwnd window, bool enable) = 0;
    virtual HostReply<bool> SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int cx, int cy,
                                         unsigned flags) = 0;
    virtual bool ReleaseCapture() = 0;

    // The whole text of a window in UTF-8 (WM_GETTEXT and its length): a transcript, a
    // conversation, a composer's addressee.
    virtual HostReply<std::string> ReadWindowText(Hwnd window) = 0;
    // WM_GETTEXTLENGTH: the length of a control's text, in characters (bytes of the code page
    // where it has one byte a character). GetWindowTextLengthA cannot see the text of a control
    // in another program, so a watcher of the host's transcript asks with this.
    virtual HostReply<int> WindowTextLength(Hwnd window) = 0;
    // WM_GETTEXT into a buffer of `maxChars` + 1: the start of a control's text in UTF-8, cheap
    // even when the whole text is large.
    virtual HostReply<std::string> ReadWindowTextHead(Hwnd window, int maxChars) = 0;
    // The text of a rich-text box from its display line `first` to its end, by lines
    // (EM_GETLINECOUNT, then EM_GETLINE for each: the messages the platform carries to another
    // program's box, where a range of the text or the selection is not carried). A negative
    // `first` counts from the end (-1: the last line); it is brought within the box's lines, and
    // `first` in the reply says which line was read first. Joined, the lines are the end of
    // ReadWindowText's text. A box with no lines (no rich-text box) answers with none; a line of
    // 65,534 characters or more is not read (TextLines::read).
    virtual HostReply<TextLines> ReadWindowTextLines(Hwnd window, int first) = 0;

    // What a person typed into a box of the host, read and put back whole: the box may hold
    // letters the ANSI code page has no byte for, so these two go through the Unicode
    // messages (WM_GETTEXT, WM_SETTEXT), which the platform converts for an ANSI window.
    virtual HostReply<std::string> ReadTypedText(Hwnd window) = 0;
    virtual HostReply<std::intptr_t> SendSetTypedText(Hwnd window, std::string_view text) = 0;

    // A count that grows when a window anywhere on the desktop is created, destroyed, shown,
    // hidden, brought forward (or given the keyboard, which is all Wine tells of a document
    // brought to the front in another program) or renamed. Two equal readings mean no window
    // appeared in between, so a search for one can be skipped; the count may also grow for
    // nothing.
    virtual std::uint64_t WindowChanges() = 0;
};

}  // namespace gi::platform
