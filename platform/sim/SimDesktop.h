#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/HungThreads.h"
#include "platform/WindowSystem.h"
#include "platform/sim/SimEventLoop.h"

namespace gi::platform::sim {

// One message as a window received it: the exact bytes of a WM_SETTEXT and the virtual time.
struct ReceivedMessage {
    Millis time = 0;
    Hwnd window = kNoWindow;
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::string bytes;  // the ANSI text of WM_SETTEXT
    bool posted = false;
};

// A window's reaction to a message; returns true when it handled it (the default handling,
// such as WM_SETTEXT storing the text, is then skipped).
using MessageHook = std::function<bool(const ReceivedMessage&)>;

// A simulated desktop: top-level windows and their children in Z (child) order, with class
// names, ANSI captions and texts, enabled state and owners. It implements the window calls of
// the seam exactly as the platform answers them and records every message a window receives.
// The system code page is Windows-1252.
//
// Threads: the program's own forms (the headless toolkit's windows) are on the program's
// thread, every other top-level window is on the host's, and a child is on its parent's. A
// hung thread (Hang) answers no sent message: a call to it costs the send timeout in virtual
// time, as the real one holds the program's thread, and is dropped; a posted message waits for
// it to wake. The same ledger as the real window system (HungThreads) then refuses every
// further call at once, until the probe it sent is answered: when the thread wakes, through
// the event loop.
class SimDesktop final : public WindowSystem {
public:
    using Thread = HungThreads::Thread;
    static constexpr Thread kProgramThread = 0;
    static constexpr Thread kHostThread = 1;
    // The class of the program's own forms on this desktop.
    static constexpr const char* kProgramFormClass = "GryvelIdleForm";

    explicit SimDesktop(SimEventLoop& loop, unsigned sendTimeoutMs = kHostCallTimeoutMs)
        : loop_(loop), sendTimeoutMs_(sendTimeoutMs) {}

    // Building the desktop. A new child goes to the bottom of its siblings, as the platform
    // puts it; a new top-level window goes to the top.
    Hwnd Create(Hwnd parent, std::string className, std::string_view captionUtf8 = {});
    void Destroy(Hwnd window);
    void BringToFront(Hwnd window);
    void SetHook(Hwnd window, MessageHook hook);
    void SetTextUtf8(Hwnd window, std::string_view text);
    void SetTextAnsi(Hwnd window, std::string ansi);
    // Appends in place, so a transcript that grows for hours costs no copy per line.
    void AppendTextAnsi(Hwnd window, std::string_view ansi);

    // The thread of `window` stops answering now, for `duration` (a longer hang is extended).
    void Hang(Hwnd window, Millis duration);
    // The thread of `window` is busy until just as the wait of the next message sent to it runs
    // out: that message costs the whole timeout and is not answered, and the thread then answers
    // its probe at once, so the call after it goes through, as on the platform when the host
    // wakes between two calls of the program.
    void HangForOneWait(Hwnd window);
    // The thread of `window` answers again now: a hang in progress ends (the probe it was sent
    // is answered), as a host wakes.
    void Wake(Hwnd window);
    Thread ThreadOf(Hwnd window) const;
    // Calls that waited out the timeout, and calls refused at once as the thread was counted hung.
    std::uint64_t TimedOutCalls() const { return timedOut_; }
    std::uint64_t RefusedCalls() const { return refused_; }

    bool Exists(Hwnd window) const;
    bool IsEnabled(Hwnd window) const;
    bool IsTopmost(Hwnd window) const;
    std::string TextAnsi(Hwnd window) const;
    std::string TextUtf8(Hwnd window) const;
    std::string ClassOf(Hwnd window) const;
    Hwnd ParentOf(Hwnd window) const;
    std::vector<Hwnd> ChildrenOf(Hwnd parent) const;

    const std::vector<ReceivedMessage>& Received() const { return received_; }
    std::vector<ReceivedMessage> ReceivedBy(Hwnd window) const;
    void ClearReceived() { received_.clear(); }
    // Calls that named no live window (handle 0 or a closed window).
    std::uint64_t CallsOnNoWindow() const { return callsOnNoWindow_; }
    // Every window call made, found or not: what a lookup costs.
    std::uint64_t Calls() const { return calls_; }
    const Cp1252Codec& Codec() const { return codec_; }
    SimEventLoop& Loop() { return loop_; }

    // One window call of the program, as it begins. `acts` marks the calls that do something
    // to the window (a message sent or posted, enabling, placing), as opposed to looking.
    struct Call {
        const char* name;
        Hwnd window;
        unsigned message;
        std::uintptr_t wParam;
        std::string_view ansi;  // the bytes of a WM_SETTEXT
        bool acts;
    };
    // A test's view of every call: `before` runs as each call begins (it may change the desktop,
    // as the host does between two calls of the program), `found` gets every window a look-up
    // returned.
    void ObserveCalls(std::function<void(const Call&)> before, std::function<void(Hwnd)> found) {
        onCall_ = std::move(before);
        onFound_ = std::move(found);
    }

    // WindowSystem
    Hwnd FindWindowA(const char* className, const char* caption) override;
    Hwnd FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) override;
    Hwnd GetWindow(Hwnd window, unsigned relation) override;
    int GetClassNameA(Hwnd window, char* buffer, int size) override;
    int GetWindowTextLengthA(Hwnd window) override;
    int GetWindowTextA(Hwnd window, char* buffer, int size) override;
    HostReply<std::intptr_t> SendSetText(Hwnd window, std::string_view text) override;
    HostReply<std::intptr_t> SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                                          std::intptr_t lParam) override;
    bool PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    HostReply<bool> EnableWindow(Hwnd window, bool enable) override;
    HostReply<bool> SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int cx, int cy,
                                 unsigned flags) override;
    bool ReleaseCapture() override;
    HostReply<std::string> ReadWindowText(Hwnd window) override;
    HostReply<int> WindowTextLength(Hwnd window) override;
    HostReply<std::string> ReadWindowTextHead(Hwnd window, int maxChars) override;
    // Every window answers as a rich-text box as wide as its longest line: a display line is a
    // line of the text, ended by CR LF, CR or LF, and the text after the last line end is one
    // more (maybe empty) line.
    HostReply<TextLines> ReadWindowTextLines(Hwnd window, int first) override;
    HostReply<std::string> ReadTypedText(Hwnd window) override;
    HostReply<std::intptr_t> SendSetTypedText(Hwnd window, std::string_view text) override;
    std::uint64_t WindowChanges() override { return windowChanges_; }

private:
    struct Window {
        std::string className;
        std::string text;  // ANSI bytes
        Hwnd parent = kNoWindow;
        std::vector<Hwnd> children;
        bool enabled = true;
        bool topmost = false;
        Thread thread = kHostThread;
        MessageHook hook;
        // Where the text's lines begin, as far as it was looked through (ReadWindowTextLines):
        // kept while the text only grows at its end, as a transcript does, so that reading its
        // end costs what is new and not the whole text, as with the real box.
        std::vector<std::size_t> lineStarts{0};
        std::size_t scanned = 0;
        void Replaced() {
            lineStarts.assign(1, 0);
            scanned = 0;
        }
    };

    // What a sent message to `window` meets: go on (true), or fail (false) after the time it
    // cost. A call that met a hung thread counts it hung and sends the probe.
    bool Reach(Hwnd window);
    // A call that did not reach its window was not answered, unless the window is gone (it
    // closed during the wait): a handle that names no window answers, with nothing.
    template <typename T>
    HostReply<T> Unreached(Hwnd window) const {
        return Find(window) ? HostReply<T>::NoAnswer() : HostReply<T>::Answer(T{});
    }
    // Runs `task` at virtual time `due` (at once when it is past), as an event of the loop.
    void At(Millis due, std::function<void()> task);
    Millis HungUntil(Thread thread) const;
    // A thread whose hang is over has answered its probe.
    void Collect();

    Window* Find(Hwnd window);
    const Window* Find(Hwnd window) const;
    std::vector<Hwnd>& SiblingsOf(Hwnd parent);
    std::intptr_t Deliver(ReceivedMessage m);
    HostReply<std::intptr_t> SendNow(ReceivedMessage m);
    int CopyOut(Hwnd window, std::string Window::*field, char* buffer, int size);
    void Observe(const char* name, Hwnd window, unsigned message = 0, std::uintptr_t wParam = 0,
                 std::string_view ansi = {}, bool acts = false) {
        if (onCall_) onCall_(Call{name, window, message, wParam, ansi, acts});
    }
    Hwnd Found(Hwnd window) {
        if (window != kNoWindow && onFound_) onFound_(window);
        return window;
    }

    SimEventLoop& loop_;
    Cp1252Codec codec_;
    std::map<Hwnd, Window> windows_;
    std::vector<Hwnd> topLevel_;
    std::vector<ReceivedMessage> received_;
    // Handles look like the platform's: even, sparse and above 16 bits, so a narrowed handle fails.
    Hwnd nextHandle_ = 0x10010;
    std::uint64_t callsOnNoWindow_ = 0;
    std::uint64_t calls_ = 0;
    std::uint64_t windowChanges_ = 0;
    unsigned sendTimeoutMs_;
    std::map<Thread, Millis> hangs_;  // each hung thread wakes at this virtual time
    std::set<Thread> oneWait_;        // threads busy for the next message's wait alone
    HungThreads hung_;
    std::map<Thread, HungThreads::Probe> probes_;  // the probe sent to each thread counted hung
    std::uint64_t timedOut_ = 0;
    std::uint64_t refused_ = 0;
    std::function<void(const Call&)> onCall_;
    std::function<void(Hwnd)> onFound_;
};

}  // namespace gi::platform::sim
