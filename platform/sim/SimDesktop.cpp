#include "platform/sim/SimDesktop.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace gi::platform::sim {
namespace {

// Window texts and class names are compared as the platform compares them, in Unicode without
// regard to case: the letters of the code page fold too (Ë and ë, Š and š, Ÿ and ÿ).
char FoldCase(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return static_cast<char>(b + 0x20);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 0x10);
    if (b == 0x9F) return static_cast<char>(0xFF);
    return c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

}  // namespace

SimDesktop::Window* SimDesktop::Find(Hwnd window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const SimDesktop::Window* SimDesktop::Find(Hwnd window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

std::vector<Hwnd>& SimDesktop::SiblingsOf(Hwnd parent) {
    return parent == kNoWindow ? topLevel_ : windows_.at(parent).children;
}

Hwnd SimDesktop::Create(Hwnd parent, std::string className, std::string_view captionUtf8) {
    const Hwnd h = nextHandle_;
    nextHandle_ += 0x10006;
    Window w;
    w.className = std::move(className);
    w.text = codec_.ToAnsi(captionUtf8);
    w.parent = Find(parent) ? parent : kNoWindow;
    if (w.parent != kNoWindow)
        w.thread = windows_.at(w.parent).thread;
    else if (w.className == kProgramFormClass)
        w.thread = kProgramThread;
    windows_.emplace(h, std::move(w));
    ++windowChanges_;
    auto& siblings = SiblingsOf(windows_.at(h).parent);
    if (windows_.at(h).parent == kNoWindow)
        siblings.insert(siblings.begin(), h);
    else
        siblings.push_back(h);
    return h;
}

void SimDesktop::Destroy(Hwnd window) {
    Window* w = Find(window);
    if (!w) return;
    const auto children = w->children;
    for (Hwnd c : children) Destroy(c);
    auto& siblings = SiblingsOf(w->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    windows_.erase(window);
    ++windowChanges_;
}

void SimDesktop::BringToFront(Hwnd window) {
    Window* w = Find(window);
    if (!w) return;
    auto& siblings = SiblingsOf(w->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    siblings.insert(siblings.begin(), window);
    ++windowChanges_;
}

void SimDesktop::SetHook(Hwnd window, MessageHook hook) {
    if (Window* w = Find(window)) w->hook = std::move(hook);
}

void SimDesktop::SetTextUtf8(Hwnd window, std::string_view text) { SetTextAnsi(window, codec_.ToAnsi(text)); }

void SimDesktop::SetTextAnsi(Hwnd window, std::string ansi) {
    if (Window* w = Find(window)) {
        w->text = std::move(ansi);
        w->Replaced();
        ++windowChanges_;
    }
}

void SimDesktop::AppendTextAnsi(Hwnd window, std::string_view ansi) {
    if (Window* w = Find(window)) w->text += ansi;
}

bool SimDesktop::Exists(Hwnd window) const { return Find(window) != nullptr; }
bool SimDesktop::IsEnabled(Hwnd window) const {
    const Window* w = Find(window);
    return w && w->enabled;
}
bool SimDesktop::IsTopmost(Hwnd window) const {
    const Window* w = Find(window);
    return w && w->topmost;
}
std::string SimDesktop::TextAnsi(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->text : std::string();
}
std::string SimDesktop::TextUtf8(Hwnd window) const { return codec_.FromAnsi(TextAnsi(window)); }
std::string SimDesktop::ClassOf(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->className : std::string();
}
Hwnd SimDesktop::ParentOf(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->parent : kNoWindow;
}
std::vector<Hwnd> SimDesktop::ChildrenOf(Hwnd parent) const {
    if (parent == kNoWindow) return topLevel_;
    const Window* w = Find(parent);
    return w ? w->children : std::vector<Hwnd>{};
}

std::vector<ReceivedMessage> SimDesktop::ReceivedBy(Hwnd window) const {
    std::vector<ReceivedMessage> out;
    for (const auto& m : received_)
        if (m.window == window) out.push_back(m);
    return out;
}

Hwnd SimDesktop::FindWindowA(const char* className, const char* caption) {
    return FindWindowExA(kNoWindow, kNoWindow, className, caption);
}

Hwnd SimDesktop::FindWindowExA(Hwnd parent, Hwnd after, const char* className, const char* caption) {
    Observe("FindWindowEx", parent);
    ++calls_;
    // A parent that is no window makes the platform search the top-level windows only when the
    // handle is 0; any other dead handle finds nothing.
    if (parent != kNoWindow && !Find(parent)) {
        ++callsOnNoWindow_;
        return kNoWindow;
    }
    const auto& siblings = SiblingsOf(parent);
    auto it = siblings.begin();
    if (after != kNoWindow) {
        it = std::find(siblings.begin(), siblings.end(), after);
        if (it == siblings.end()) return kNoWindow;
        ++it;
    }
    const std::string captionAnsi = caption ? codec_.ToAnsi(caption) : std::string();
    for (; it != siblings.end(); ++it) {
        const Window& w = windows_.at(*it);
        if (className && !EqualsNoCase(w.className, className)) continue;
        if (caption && !EqualsNoCase(w.text, captionAnsi)) continue;
        return Found(*it);
    }
    return kNoWindow;
}

Hwnd SimDesktop::GetWindow(Hwnd window, unsigned relation) {
    Observe("GetWindow", window);
    ++calls_;
    Window* w = Find(window);
    if (!w) {
        ++callsOnNoWindow_;
        return kNoWindow;
    }
    if (relation == kGwChild) return w->children.empty() ? kNoWindow : Found(w->children.front());
    if (relation == kGwHwndNext) {
        const auto& siblings = SiblingsOf(w->parent);
        auto it = std::find(siblings.begin(), siblings.end(), window);
        return (it == siblings.end() || ++it == siblings.end()) ? kNoWindow : Found(*it);
    }
    return kNoWindow;
}

int SimDesktop::CopyOut(Hwnd window, std::string Window::*field, char* buffer, int size) {
    ++calls_;
    const Window* w = Find(window);
    if (!w) ++callsOnNoWindow_;
    if (size <= 0) return 0;
    // As the platform copies: at most size-1 bytes and always a NUL.
    const std::string empty;
    const std::string& source = w ? w->*field : empty;
    const auto n = static_cast<int>(std::min<std::size_t>(source.size(), static_cast<std::size_t>(size - 1)));
    std::memcpy(buffer, source.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

int SimDesktop::GetClassNameA(Hwnd window, char* buffer, int size) {
    Observe("GetClassName", window);
    return CopyOut(window, &Window::className, buffer, size);
}

int SimDesktop::GetWindowTextLengthA(Hwnd window) {
    Observe("GetWindowTextLength", window);
    ++calls_;
    const Window* w = Find(window);
    if (!w) ++callsOnNoWindow_;
    return w ? static_cast<int>(w->text.size()) : 0;
}

int SimDesktop::GetWindowTextA(Hwnd window, char* buffer, int size) {
    Observe("GetWindowText", window);
    return CopyOut(window, &Window::text, buffer, size);
}

void SimDesktop::Hang(Hwnd window, Millis duration) {
    const Window* w = Find(window);
    if (!w || w->thread == kProgramThread || duration <= 0) return;
    // A hang that is over was answered before this one began: the thread handled its probe.
    Collect();
    auto& until = hangs_[w->thread];
    until = std::max(until, loop_.Now() + duration);
}

void SimDesktop::Wake(Hwnd window) {
    const Window* w = Find(window);
    if (!w) return;
    oneWait_.erase(w->thread);
    if (const auto it = hangs_.find(w->thread); it != hangs_.end()) it->second = loop_.Now();
    Collect();
}

void SimDesktop::HangForOneWait(Hwnd window) {
    const Window* w = Find(window);
    if (w && w->thread != kProgramThread) oneWait_.insert(w->thread);
}

SimDesktop::Thread SimDesktop::ThreadOf(Hwnd window) const {
    const Window* w = Find(window);
    return w ? w->thread : kProgramThread;
}

Millis SimDesktop::HungUntil(Thread thread) const {
    const auto it = hangs_.find(thread);
    return it == hangs_.end() ? 0 : it->second;
}

void SimDesktop::Collect() {
    // A thread that woke has handled the probe it was sent first thing; the answer is seen at
    // the next call. One counted hung without a probe stays so, as nothing says it answers.
    for (auto it = hangs_.begin(); it != hangs_.end();) {
        if (it->second > loop_.Now()) {
            ++it;
            continue;
        }
        if (const auto probe = probes_.find(it->first); probe != probes_.end()) {
            hung_.Answered(probe->second);
            probes_.erase(probe);
        }
        it = hangs_.erase(it);
    }
}

void SimDesktop::At(Millis due, std::function<void()> task) {
    auto id = std::make_shared<TimerId>(0);
    *id = loop_.StartTimer(std::max<Millis>(1, due - loop_.Now()), [this, id, task = std::move(task)] {
        loop_.StopTimer(*id);
        task();
    });
}

bool SimDesktop::Reach(Hwnd window) {
    const Window* w = Find(window);
    if (!w || w->thread == kProgramThread) return true;
    const Thread thread = w->thread;
    Collect();
    if (hung_.Hung(thread)) {
        ++refused_;
        return false;
    }
    if (oneWait_.erase(thread)) {
        // It wakes as the wait runs out and answers the probe before the program calls again.
        loop_.Block(static_cast<Millis>(sendTimeoutMs_));
        ++timedOut_;
        return false;
    }
    const Millis until = HungUntil(thread);
    const Millis now = loop_.Now();
    if (until <= now) return true;
    const auto timeout = static_cast<Millis>(sendTimeoutMs_);
    if (until - now <= timeout) {
        // It wakes within the wait: the message is answered late.
        loop_.Block(until - now);
        Collect();
        return Find(window) != nullptr;
    }
    loop_.Block(timeout);
    ++timedOut_;
    if (const auto probe = hung_.TimedOut(thread)) probes_[thread] = probe;
    return false;
}

HostReply<std::intptr_t> SimDesktop::SendNow(ReceivedMessage m) {
    ++calls_;
    if (!Reach(m.window)) return Unreached<std::intptr_t>(m.window);
    return HostReply<std::intptr_t>::Answer(Deliver(std::move(m)));
}

std::intptr_t SimDesktop::Deliver(ReceivedMessage m) {
    Window* w = Find(m.window);
    if (!w) {
        ++callsOnNoWindow_;
        return 0;
    }
    m.time = loop_.Now();
    received_.push_back(m);
    if (w->hook) {
        auto hook = w->hook;  // the hook may destroy its own window
        if (hook(m)) return 1;
        w = Find(m.window);
        if (!w) return 1;
    }
    switch (m.message) {
        case msg::kSetText:
            w->text = m.bytes;
            w->Replaced();
            ++windowChanges_;
            return 1;
        case msg::kClose: Destroy(m.window); return 0;
        default: return 0;
    }
}

HostReply<std::intptr_t> SimDesktop::SendSetText(Hwnd window, std::string_view text) {
    ReceivedMessage m;
    m.window = window;
    m.message = msg::kSetText;
    m.bytes = codec_.ToAnsi(text);
    // The message carries a C string: the window sees the text up to its first NUL.
    m.bytes.resize(std::min(m.bytes.size(), m.bytes.find('\0')));
    Observe("SendMessage", window, m.message, 0, m.bytes, true);
    return SendNow(std::move(m));
}

HostReply<std::intptr_t> SimDesktop::SendMessageA(Hwnd window, unsigned message, std::uintptr_t wParam,
                                                  std::intptr_t lParam) {
    Observe("SendMessage", window, message, wParam, {}, true);
    ReceivedMessage m;
    m.window = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    return SendNow(std::move(m));
}

bool SimDesktop::PostMessageA(Hwnd window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    Observe("PostMessage", window, message, wParam, {}, true);
    ++calls_;
    if (!Find(window)) {
        ++callsOnNoWindow_;
        // Handle 0 posts to the caller's own thread, where no window receives it: that succeeds.
        return window == kNoWindow;
    }
    ReceivedMessage m;
    m.window = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.posted = true;
    // A hung thread takes its queue in when it wakes.
    Collect();
    const Millis wakes = HungUntil(ThreadOf(window));
    if (wakes > loop_.Now())
        At(wakes, [this, m] { Deliver(m); });
    else
        loop_.Post([this, m] { Deliver(m); });
    return true;
}

HostReply<bool> SimDesktop::EnableWindow(Hwnd window, bool enable) {
    Observe("EnableWindow", window, 0, enable ? 1 : 0, {}, true);
    ++calls_;
    if (!Reach(window)) return Unreached<bool>(window);
    Window* w = Find(window);
    if (!w) {
        ++callsOnNoWindow_;
        return HostReply<bool>::Answer(false);
    }
    const bool wasDisabled = !w->enabled;
    w->enabled = enable;
    return HostReply<bool>::Answer(wasDisabled);
}

HostReply<bool> SimDesktop::SetWindowPos(Hwnd window, Hwnd insertAfter, int, int, int, int, unsigned) {
    Observe("SetWindowPos", window, 0, 0, {}, true);
    ++calls_;
    if (!Reach(window)) return Unreached<bool>(window);
    Window* w = Find(window);
    if (!w) {
        ++callsOnNoWindow_;
        return HostReply<bool>::Answer(false);
    }
    if (insertAfter == kHwndTopmost) {
        w->topmost = true;
        BringToFront(window);
    }
    return HostReply<bool>::Answer(true);
}

bool SimDesktop::ReleaseCapture() {
    ++calls_;
    return true;
}

HostReply<std::string> SimDesktop::ReadWindowText(Hwnd window) {
    Observe("ReadWindowText", window);
    ++calls_;
    if (!Reach(window)) return Unreached<std::string>(window);
    const Window* w = Find(window);
    if (!w) ++callsOnNoWindow_;
    return HostReply<std::string>::Answer(w ? codec_.FromAnsi(w->text) : std::string());
}

HostReply<int> SimDesktop::WindowTextLength(Hwnd window) {
    Observe("WindowTextLength", window);
    ++calls_;
    if (!Reach(window)) return Unreached<int>(window);
    const Window* w = Find(window);
    if (!w) ++callsOnNoWindow_;
    return HostReply<int>::Answer(w ? static_cast<int>(w->text.size()) : 0);
}

HostReply<std::string> SimDesktop::ReadWindowTextHead(Hwnd window, int maxChars) {
    Observe("ReadWindowTextHead", window);
    ++calls_;
    if (!Reach(window)) return Unreached<std::string>(window);
    const Window* w = Find(window);
    if (!w) ++callsOnNoWindow_;
    if (!w || maxChars <= 0) return HostReply<std::string>::Answer({});
    return HostReply<std::string>::Answer(
        codec_.FromAnsi(std::string_view(w->text).substr(0, static_cast<std::size_t>(maxChars))));
}

HostReply<TextLines> SimDesktop::ReadWindowTextLines(Hwnd window, int first) {
    Observe("ReadWindowTextLines", window);
    ++calls_;
    if (!Reach(window)) return Unreached<TextLines>(window);
    Window* w = Find(window);
    if (!w) {
        ++callsOnNoWindow_;
        return HostReply<TextLines>::Answer({});
    }
    // Where each line begins: after every line end, and at the start. A CR at the very end may
    // yet be followed by its LF, so it is looked at afresh each time.
    Window& box = *w;
    const std::string_view text = box.text;
    std::size_t i = box.scanned;
    for (; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        if (text[i] == '\r' && i + 1 == text.size()) break;
        if (text[i] == '\r' && text[i + 1] == '\n') ++i;
        box.lineStarts.push_back(i + 1);
    }
    box.scanned = i;
    const bool crAtEnd = i < text.size();
    const auto start = [&](std::size_t line) { return line < box.lineStarts.size() ? box.lineStarts[line] : text.size(); };
    const std::size_t lineCount = box.lineStarts.size() + (crAtEnd ? 1 : 0);
    TextLines out;
    out.count = static_cast<int>(lineCount);
    out.first = std::clamp(first < 0 ? out.count + first : first, 0, out.count - 1);
    for (auto line = static_cast<std::size_t>(out.first); line < lineCount; ++line) {
        const std::size_t end = line + 1 < lineCount ? start(line + 1) : text.size();
        const std::string_view ansi = text.substr(start(line), end - start(line));
        out.lines.push_back({codec_.FromAnsi(ansi), static_cast<int>(ansi.size())});
    }
    return HostReply<TextLines>::Answer(std::move(out));
}

// The simulated host's boxes hold ANSI bytes, as an ANSI window's text reaches the platform's
// Unicode messages: the same text both ways.
HostReply<std::string> SimDesktop::ReadTypedText(Hwnd window) { return ReadWindowText(window); }

HostReply<std::intptr_t> SimDesktop::SendSetTypedText(Hwnd window, std::string_view text) {
    return SendSetText(window, text);
}

}  // namespace gi::platform::sim
