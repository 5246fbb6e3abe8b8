#include "platform/win32/Win32EventLoop.h"

namespace gi::platform::win32 {
namespace {
constexpr UINT kRunTasks = WM_APP + 1;
constexpr wchar_t kClassName[] = L"GryvelIdleEventLoop";
}  // namespace

Win32EventLoop::Win32EventLoop(bool endProcessOnQuit) : endProcessOnQuit_(endProcessOnQuit) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Win32EventLoop::WndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);
    window_.reset(::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr));
    ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK Win32EventLoop::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32EventLoop*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_TIMER) {
        const auto it = self->timers_.find(static_cast<TimerId>(wParam));
        if (it != self->timers_.end() && !self->quitting_) {
            auto tick = it->second;  // the tick may stop its own timer
            tick();
        }
        return 0;
    }
    if (self && message == kRunTasks) {
        self->RunTasks();
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void Win32EventLoop::RunTasks() {
    // Only the tasks queued so far: a task that posts another does not starve the loop.
    std::size_t n = tasks_.size();
    while (n-- > 0 && !tasks_.empty() && !quitting_) {
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
    }
}

Millis Win32EventLoop::Now() const { return static_cast<Millis>(::GetTickCount64()); }

float Win32EventLoop::SecondsSinceMidnight() const {
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    return static_cast<float>(t.wHour * 3600 + t.wMinute * 60 + t.wSecond) + static_cast<float>(t.wMilliseconds) / 1000.0f;
}

WallTime Win32EventLoop::WallClock() const {
    // One reading of the system time, and the local time the platform makes of that same
    // reading: their difference is the offset in force now, daylight saving included.
    FILETIME utc{}, local{};
    ::GetSystemTimeAsFileTime(&utc);
    ::FileTimeToLocalFileTime(&utc, &local);
    const auto ticks = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kEpochSeconds = 11'644'473'600;  // from 1601-01-01 to 1970-01-01
    const std::int64_t offsetSeconds = (ticks(local) - ticks(utc)) / kTicksPerSecond;
    return {ticks(utc) / kTicksPerSecond - kEpochSeconds, static_cast<std::int32_t>(offsetSeconds / 60)};
}

void Win32EventLoop::DoEvents() {
    MSG m;
    while (!quitting_ && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            Quit(static_cast<int>(m.wParam));
            break;
        }
        Deliver(m);
    }
}

void Win32EventLoop::Deliver(MSG& m) {
    for (const auto& [id, filter] : filters_)
        if (filter(m)) return;
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
}

int Win32EventLoop::AddMessageFilter(MessageFilter filter) {
    filters_.emplace_back(nextFilter_, std::move(filter));
    return nextFilter_++;
}

void Win32EventLoop::RemoveMessageFilter(int id) {
    std::erase_if(filters_, [id](const auto& entry) { return entry.first == id; });
}

void Win32EventLoop::RunUntil(Millis deadline) {
    while (!quitting_) {
        DoEvents();
        const Millis now = Now();
        if (now >= deadline || quitting_) return;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                      MWMO_INPUTAVAILABLE);
    }
}

TimerId Win32EventLoop::StartTimer(Millis interval, std::function<void()> tick) {
    const TimerId id = nextTimer_++;
    timers_[id] = std::move(tick);
    ::SetTimer(window_.get(), static_cast<UINT_PTR>(id), static_cast<UINT>(interval < 1 ? 1 : interval), nullptr);
    return id;
}

void Win32EventLoop::StopTimer(TimerId id) {
    ::KillTimer(window_.get(), static_cast<UINT_PTR>(id));
    timers_.erase(id);
}

void Win32EventLoop::Post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    ::PostMessageW(window_.get(), kRunTasks, 0, 0);
}

void Win32EventLoop::Quit(int exitCode) {
    if (quitting_) return;
    quitting_ = true;
    exitCode_ = exitCode;
    for (const auto& [id, tick] : timers_) ::KillTimer(window_.get(), static_cast<UINT_PTR>(id));
    timers_.clear();
    tasks_.clear();
    if (endProcessOnQuit_) ::ExitProcess(static_cast<UINT>(exitCode));
    ::PostQuitMessage(exitCode);
}

int Win32EventLoop::Run() {
    MSG m;
    while (!quitting_) {
        const BOOL got = ::GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) Quit(static_cast<int>(m.wParam));
            break;
        }
        Deliver(m);
    }
    return exitCode_;
}

}  // namespace gi::platform::win32
