#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/win32/UniqueHandle.h"

namespace gi::platform::win32 {

// The platform's message loop. Timers and posted tasks are messages to a message-only window,
// so they run inside any loop that dispatches messages: ours, a modal box's, a menu's or a
// drag's. Waits block in MsgWaitForMultipleObjectsEx until a message or the deadline.
class Win32EventLoop final : public EventLoop {
public:
    // `endProcessOnQuit`: Quit ends the process at once, as the program's end must; tests keep
    // their process and only see every wait return.
    explicit Win32EventLoop(bool endProcessOnQuit = false);

    Millis Now() const override;
    float SecondsSinceMidnight() const override;
    WallTime WallClock() const override;
    void DoEvents() override;
    void RunUntil(Millis deadline) override;
    TimerId StartTimer(Millis interval, std::function<void()> tick) override;
    void StopTimer(TimerId id) override;
    void Post(std::function<void()> task) override;
    void Quit(int exitCode) override;
    bool Quitting() const override { return quitting_; }
    int Run() override;

    // Sees every message this loop takes from the queue, before it is translated and
    // dispatched; returns true when it acted on the message, which then goes no further. What
    // a window system's own dialog loop does with keys (Tab between controls) lives in one.
    // Modal loops of the system (boxes, menus, drags) do not pass through it. A filter may run
    // the loop again (a click it makes may wait), but adds or removes no filter while it runs.
    using MessageFilter = std::function<bool(MSG&)>;
    int AddMessageFilter(MessageFilter filter);
    void RemoveMessageFilter(int id);

private:
    // Translates and dispatches `m` unless a filter took it.
    void Deliver(MSG& m);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RunTasks();

    bool endProcessOnQuit_;
    UniqueWindow window_;
    std::map<TimerId, std::function<void()>> timers_;
    std::deque<std::function<void()>> tasks_;
    TimerId nextTimer_ = 1;
    std::vector<std::pair<int, MessageFilter>> filters_;
    int nextFilter_ = 1;
    bool quitting_ = false;
    int exitCode_ = 0;
};

}  // namespace gi::platform::win32
