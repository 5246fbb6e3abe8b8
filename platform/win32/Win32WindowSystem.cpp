#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/win32/Wide.h"

namespace gi::platform::win32 {
namespace {
std::uint64_t g_windowChanges = 0;

void CALLBACK CountWindowChange(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG, DWORD, DWORD) {
    // Under Wine a document brought to the front of another program's document area says so
    // only by taking the keyboard, as its client object, not its window.
    if (hwnd && (idObject == OBJID_WINDOW || event == EVENT_OBJECT_FOCUS)) ++g_windowChanges;
}

// Probes answered so far. The platform calls back on the thread that sent the probe, while that
// thread takes in messages, so only this thread ever touches the list.
std::vector<ULONG_PTR> g_answeredProbes;

void CALLBACK ProbeAnswered(HWND, UINT, ULONG_PTR probe, LRESULT) { g_answeredProbes.push_back(probe); }

HWND H(Hwnd h) { return reinterpret_cast<HWND>(h); }
Hwnd Of(HWND h) { return reinterpret_cast<Hwnd>(h); }
}  // namespace

Hwnd Win32WindowSystem::FindWindowA(const char* className, const char* caption) {
    return Of(::FindWindowA(className, caption ? ToAnsiCodePage(caption).c_str() : nullptr));
}

Hwnd Win32WindowSystem::FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) {
    return Of(::FindWindowExA(H(parent), H(after), className, caption ? ToAnsiCodePage(caption).c_str() : nullptr));
}

Hwnd Win32WindowSystem::GetWindow(Hwnd window, unsigned relation) { return Of(::GetWindow(H(window), relation)); }

int Win32WindowSystem::GetClassNameA(Hwnd window, char* buffer, int size) {
    return ::GetClassNameA(H(window), buffer, size);
}

namespace {
// The caption the system keeps for a window, in the ANSI code page, read without a message.
std::string StoredCaption(HWND window) {
    std::wstring wide(256, L'\0');
    for (;;) {
        const int n = ::InternalGetWindowText(window, wide.data(), static_cast<int>(wide.size()));
        if (n < static_cast<int>(wide.size()) - 1 || wide.size() >= (1u << 20)) {
            wide.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
            return ToAnsiCodePage(Narrow(wide));
        }
        wide.resize(wide.size() * 4);
    }
}
}  // namespace

// The platform answers GetWindowTextLengthA with a message to the window's thread (and
// GetWindowTextA too, for a window of this process), waiting without a bound; the caption the
// system keeps for the window is the same text and needs no answer from its thread.
int Win32WindowSystem::GetWindowTextLengthA(Hwnd window) {
    return static_cast<int>(StoredCaption(H(window)).size());
}

int Win32WindowSystem::GetWindowTextA(Hwnd window, char* buffer, int size) {
    if (size <= 0) return 0;
    const std::string caption = StoredCaption(H(window));
    const int n = std::min(static_cast<int>(caption.size()), size - 1);
    std::copy_n(caption.data(), n, buffer);
    buffer[n] = '\0';
    return n;
}

std::uint64_t Win32WindowSystem::ThreadOf(Hwnd window, bool* own) const {
    const DWORD thread = window ? ::GetWindowThreadProcessId(H(window), nullptr) : 0;
    *own = thread != 0 && thread == ::GetCurrentThreadId();
    return thread;
}

void Win32WindowSystem::Collect() {
    if (hung_.Count() == 0) return;
    // Answered probes are called back while this thread takes in sent messages; nothing posted
    // (no click, no timer) is taken from the queue here.
    MSG pending;
    ::PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    std::erase_if(g_answeredProbes, [this](ULONG_PTR probe) {
        std::uint64_t thread = 0;
        if (!hung_.Pending(probe, &thread)) return false;  // another window system's probe
        hung_.Answered(probe);
        probed_.erase(thread);
        return true;
    });
    // A probed window that is gone takes its answer with it: its thread may be gone too, and a
    // host started again gets threads of its own.
    for (auto it = probed_.begin(); it != probed_.end();) {
        if (::IsWindow(H(it->second))) {
            ++it;
            continue;
        }
        hung_.Forget(it->first);
        it = probed_.erase(it);
    }
}

void Win32WindowSystem::CountHung(std::uint64_t thread, Hwnd window) {
    const auto probe = hung_.TimedOut(thread);
    if (!probe) return;
    probed_[thread] = window;
    if (!::SendMessageCallbackA(H(window), WM_NULL, 0, 0, ProbeAnswered, static_cast<ULONG_PTR>(probe))) {
        // Without a probe nothing would say it answers again: the next call waits once more.
        hung_.Forget(thread);
        probed_.erase(thread);
    }
}

bool Win32WindowSystem::Answering(Hwnd window) {
    if (hung_.Count() == 0) return true;
    bool own = false;
    const auto thread = ThreadOf(window, &own);
    if (own || thread == 0) return true;
    Collect();
    return !hung_.Hung(thread);
}

// While no thread is counted hung, a message costs no more than the call itself: the thread of
// the window is asked only when a wait ran out, or to refuse a call to a hung thread.
HostReply<std::intptr_t> Win32WindowSystem::Send(Hwnd window, unsigned message, std::uintptr_t wParam,
                                                 std::intptr_t lParam, bool wide) {
    using Reply = HostReply<std::intptr_t>;
    if (!Answering(window)) return Reply::NoAnswer();
    DWORD_PTR result = 0;
    const UINT flags = SMTO_NORMAL | SMTO_ABORTIFHUNG;
    if (wide ? ::SendMessageTimeoutW(H(window), message, wParam, lParam, flags, sendTimeoutMs_, &result)
             : ::SendMessageTimeoutA(H(window), message, wParam, lParam, flags, sendTimeoutMs_, &result))
        return Reply::Answer(static_cast<std::intptr_t>(result));
    // A window that is still there did not answer in time (a closed one just fails, and names
    // no window now). A window of this thread is called directly, so it never times out.
    bool own = false;
    const auto thread = ::IsWindow(H(window)) ? ThreadOf(window, &own) : 0;
    if (thread == 0 || own) return Reply::Answer(0);
    CountHung(thread, window);
    return Reply::NoAnswer();
}

bool Win32WindowSystem::Reachable(Hwnd window) {
    bool own = false;
    const auto thread = ThreadOf(window, &own);
    if (own || thread == 0) return true;
    Collect();
    if (hung_.Hung(thread)) return false;
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutA(H(window), WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, sendTimeoutMs_, &result))
        return true;
    // One that closed meanwhile is no window: the call itself then fails, answered.
    if (!::IsWindow(H(window))) return true;
    CountHung(thread, window);
    return false;
}

HostReply<std::intptr_t> Win32WindowSystem::SendSetText(Hwnd window, std::string_view text) {
    const std::string ansi = ToAnsiCodePage(text);
    return Send(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(ansi.c_str()));
}

HostReply<std::intptr_t> Win32WindowSystem::SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                                                         std::intptr_t lParam) {
    return Send(window, message, wParam, lParam);
}

bool Win32WindowSystem::PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    return ::PostMessageA(H(window), message, wParam, lParam) != FALSE;
}

// The platform sends WM_ENABLE (and SetWindowPos its own message) to another thread's window
// and waits without a bound: only a thread that answered just now is asked.
HostReply<bool> Win32WindowSystem::EnableWindow(Hwnd window, bool enable) {
    if (!Reachable(window)) return HostReply<bool>::NoAnswer();
    return HostReply<bool>::Answer(::EnableWindow(H(window), enable) != FALSE);
}

HostReply<bool> Win32WindowSystem::SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int cx, int cy,
                                                unsigned flags) {
    if (!Reachable(window)) return HostReply<bool>::NoAnswer();
    return HostReply<bool>::Answer(::SetWindowPos(H(window), H(insertAfter), x, y, cx, cy, flags) != FALSE);
}

bool Win32WindowSystem::ReleaseCapture() { return ::ReleaseCapture() != FALSE; }

// Under Wine the A form of WM_GETTEXTLENGTH to another process waits for the answer without
// any bound (it asks for the text itself to count its bytes), so a hung host would hold the
// program for the whole hang. The W form keeps the bound and counts characters: the buffers
// below leave room for a code page of up to three bytes a character.
HostReply<std::intptr_t> Win32WindowSystem::TextLength(Hwnd window) {
    return Send(window, WM_GETTEXTLENGTH, 0, 0, true);
}

namespace {
// The text WM_GETTEXT copied into `buffer`: as many characters as it says it copied.
template <typename Text>
HostReply<Text> Copied(HostReply<std::intptr_t> copied, Text buffer) {
    if (!copied.Answered()) return HostReply<Text>::NoAnswer();
    buffer.resize(static_cast<std::size_t>(*copied < 0 ? 0 : *copied));
    return HostReply<Text>::Answer(std::move(buffer));
}

HostReply<std::string> FromAnsi(HostReply<std::string> ansi) {
    if (!ansi.Answered()) return ansi;
    return HostReply<std::string>::Answer(FromAnsiCodePage(*ansi));
}
}  // namespace

HostReply<std::string> Win32WindowSystem::ReadWindowText(Hwnd window) {
    const auto length = TextLength(window);
    if (!length.Answered()) return HostReply<std::string>::NoAnswer();
    if (*length <= 0) return HostReply<std::string>::Answer({});
    std::string ansi(static_cast<std::size_t>(*length) * 3 + 1, '\0');
    const auto copied = Send(window, WM_GETTEXT, ansi.size(), reinterpret_cast<std::intptr_t>(ansi.data()));
    return FromAnsi(Copied(copied, std::move(ansi)));
}

HostReply<int> Win32WindowSystem::WindowTextLength(Hwnd window) {
    const auto length = TextLength(window);
    if (!length.Answered()) return HostReply<int>::NoAnswer();
    return HostReply<int>::Answer(*length < 0 ? 0 : static_cast<int>(*length));
}

HostReply<std::string> Win32WindowSystem::ReadWindowTextHead(Hwnd window, int maxChars) {
    if (maxChars <= 0) return HostReply<std::string>::Answer({});
    std::string ansi(static_cast<std::size_t>(maxChars) + 1, '\0');
    const auto copied = Send(window, WM_GETTEXT, ansi.size(), reinterpret_cast<std::intptr_t>(ansi.data()));
    return FromAnsi(Copied(copied, std::move(ansi)));
}

// The box's line messages are the edit control's, which the platform carries to another
// program's box (EM_GETLINE's buffer with them); the rich-text box's own messages for a range of
// its text or for its selection carry a pointer that is not carried, and answer nothing there.
// A rich-text box ends each paragraph's line with a lone CR where its WM_GETTEXT writes CR LF,
// and under Wine gives its last line a CR too, for the end of the document that no text holds.
HostReply<TextLines> Win32WindowSystem::ReadWindowTextLines(Hwnd window, int first) {
    using Reply = HostReply<TextLines>;
    // The most a line's buffer can say it holds (its first 16 bits), and the size every line is
    // asked with: under Wine another program's box answers with as many characters as the first
    // two characters of the line it wrote say, read from a buffer of the size asked for, and a
    // smaller buffer is read past its end (the host ends at once, in the platform's own call).
    constexpr std::intptr_t kLineBuffer = 0xFFFF;
    const auto count = Send(window, EM_GETLINECOUNT, 0, 0, true);
    if (!count.Answered()) return Reply::NoAnswer();
    TextLines out;
    if (*count <= 0) return Reply::Answer(std::move(out));
    out.count = static_cast<int>(std::min<std::intptr_t>(*count, INT_MAX));
    out.first = std::clamp(first < 0 ? out.count + first : first, 0, out.count - 1);
    for (int line = out.first; line < out.count; ++line) {
        std::wstring wide(kLineBuffer + 1, L'\0');
        *reinterpret_cast<WORD*>(wide.data()) = static_cast<WORD>(kLineBuffer);
        const auto copied =
            Send(window, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<std::intptr_t>(wide.data()), true);
        if (!copied.Answered()) return Reply::NoAnswer();
        const std::intptr_t got = std::clamp<std::intptr_t>(*copied, 0, kLineBuffer);
        // A line that fills the buffer (the box may keep the last place for a NUL) may be longer.
        if (got >= kLineBuffer - 1) {
            out.read = false;
            return Reply::Answer(std::move(out));
        }
        wide.resize(static_cast<std::size_t>(got));
        const bool last = line == out.count - 1;
        if (last) {
            while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n')) wide.pop_back();
        } else if (!wide.empty() && wide.back() == L'\r') {
            wide += L'\n';
        }
        out.lines.push_back({FromAnsiCodePage(ToAnsiCodePage(Narrow(wide))), static_cast<int>(wide.size())});
    }
    return Reply::Answer(std::move(out));
}

HostReply<std::string> Win32WindowSystem::ReadTypedText(Hwnd window) {
    const auto length = TextLength(window);
    if (!length.Answered()) return HostReply<std::string>::NoAnswer();
    if (*length <= 0) return HostReply<std::string>::Answer({});
    // A rich-text box counts a line break as one character and writes it as two.
    std::wstring wide(static_cast<std::size_t>(*length) * 2 + 1, L'\0');
    const auto copied =
        Send(window, WM_GETTEXT, wide.size(), reinterpret_cast<std::intptr_t>(wide.data()), true);
    const auto read = Copied(copied, std::move(wide));
    if (!read.Answered()) return HostReply<std::string>::NoAnswer();
    return HostReply<std::string>::Answer(Narrow(*read));
}

HostReply<std::intptr_t> Win32WindowSystem::SendSetTypedText(Hwnd window, std::string_view text) {
    const std::wstring wide = Widen(text);
    return Send(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(wide.c_str()), true);
}

std::uint64_t Win32WindowSystem::WindowChanges() {
    if (!hooksTried_) {
        hooksTried_ = true;
        // Created, destroyed, shown, hidden, reordered, given the keyboard; and renamed. Every
        // process, ours too.
        lifeHook_.reset(::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_FOCUS, nullptr, CountWindowChange, 0, 0,
                                          WINEVENT_OUTOFCONTEXT));
        nameHook_.reset(::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, CountWindowChange,
                                          0, 0, WINEVENT_OUTOFCONTEXT));
    }
    // Without the hooks nothing would ever be counted: then every reading is a change.
    if (!lifeHook_ || !nameHook_) return ++g_windowChanges;
    return g_windowChanges;
}

}  // namespace gi::platform::win32
