// A host thread that stops answering, on the real platform and on the simulated desktop: the
// same steps must meet the same answers, the same cost (at once, the send timeout, or until the
// host wakes) and the same fate of each message (taken, dropped, or taken late).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimEventLoop.h"
#include "platform/win32/Win32WindowSystem.h"

using namespace gi;
using platform::Hwnd;
using platform::Millis;

namespace {

constexpr UINT kHangMessage = WM_APP;      // wParam: how long the host's thread sleeps
constexpr UINT kPostedMessage = WM_APP + 1;
constexpr Millis kTimeout = platform::kHostCallTimeoutMs;
constexpr Millis kPastTheWait = 60;

// What a step cost, in classes wide enough for a busy machine.
enum class Cost { AtOnce, UntilItWakes, TheTimeout, Other };
const char* Name(Cost c) {
    switch (c) {
        case Cost::AtOnce: return "at once";
        case Cost::UntilItWakes: return "until it wakes";
        case Cost::TheTimeout: return "the timeout";
        default: return "other";
    }
}
// `wake` is when the host was due to wake, counted from the start of the call (0: not hung).
Cost Classify(Millis took, Millis wake) {
    if (wake > 0 && wake < kTimeout && took >= wake - 20 && took < kTimeout - 50) return Cost::UntilItWakes;
    if (took < 100) return Cost::AtOnce;
    if (took >= kTimeout - 20 && took < kTimeout + 400) return Cost::TheTimeout;
    return Cost::Other;
}

// The host: a window, and what reached it. Each side implements it.
class Host {
public:
    virtual ~Host() = default;
    virtual platform::WindowSystem& Windows() = 0;
    virtual Hwnd Window() const = 0;
    virtual void Hang(Millis ms) = 0;
    // The host is busy just past the wait of the next call (the simulation's HangForOneWait).
    virtual void HangForOneWait() = 0;
    virtual Millis Now() = 0;
    // Lets time pass while the program takes in its events.
    virtual void ProcessEventsFor(Millis ms) = 0;
    // Lets time pass with the program's thread held elsewhere: no event is taken in.
    virtual void BusyFor(Millis ms) = 0;
    virtual std::vector<std::string> Received() = 0;  // texts set, and "posted"
    virtual bool Enabled() = 0;
};

class SimSide final : public Host {
public:
    SimSide() : window_(desktop_.Create(platform::kNoWindow, "GiHungHost")) {}
    platform::WindowSystem& Windows() override { return desktop_; }
    Hwnd Window() const override { return window_; }
    void Hang(Millis ms) override { desktop_.Hang(window_, ms); }
    void HangForOneWait() override { desktop_.HangForOneWait(window_); }
    Millis Now() override { return loop_.Now(); }
    bool Enabled() override { return desktop_.IsEnabled(window_); }
    void ProcessEventsFor(Millis ms) override { loop_.Advance(ms); }
    void BusyFor(Millis ms) override { loop_.Block(ms); }
    std::vector<std::string> Received() override {
        std::vector<std::string> out;
        for (const auto& m : desktop_.ReceivedBy(window_)) {
            if (m.message == platform::msg::kSetText) out.push_back(m.bytes);
            if (m.message == kPostedMessage) out.push_back("posted");
        }
        return out;
    }

private:
    platform::sim::SimEventLoop loop_;
    platform::sim::SimDesktop desktop_{loop_};
    Hwnd window_;
};

// A host window on a thread of its own that sleeps on command, as a hung program's does.
class RealSide final : public Host {
public:
    RealSide() {
        thread_ = std::thread([this] { Run(); });
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return hwnd_ != nullptr; });
    }
    ~RealSide() override {
        ::PostMessageA(hwnd_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    platform::WindowSystem& Windows() override { return windows_; }
    Hwnd Window() const override { return reinterpret_cast<Hwnd>(hwnd_); }
    void Hang(Millis ms) override {
        ::ResetEvent(asleep_);
        ::PostMessageA(hwnd_, kHangMessage, static_cast<WPARAM>(ms), 0);
        ::WaitForSingleObject(asleep_, 5000);
    }
    // It wakes a little after the wait ran out, well before the program's next call.
    void HangForOneWait() override { Hang(kTimeout + kPastTheWait); }
    Millis Now() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void ProcessEventsFor(Millis ms) override {
        const Millis end = Now() + ms;
        do {
            MSG m;
            while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        } while (Now() < end);
    }
    bool Enabled() override { return ::IsWindowEnabled(hwnd_) != FALSE; }
    void BusyFor(Millis ms) override { ::Sleep(static_cast<DWORD>(ms)); }
    std::vector<std::string> Received() override {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT message, WPARAM w, LPARAM l) {
        auto* self = reinterpret_cast<RealSide*>(::GetWindowLongPtrA(h, GWLP_USERDATA));
        if (self && message == WM_SETTEXT) {
            std::lock_guard lock(self->mutex_);
            self->received_.emplace_back(reinterpret_cast<const char*>(l));
        }
        if (self && message == kPostedMessage) {
            std::lock_guard lock(self->mutex_);
            self->received_.emplace_back("posted");
            return 0;
        }
        if (self && message == kHangMessage) {
            ::SetEvent(self->asleep_);
            ::Sleep(static_cast<DWORD>(w));
            return 0;
        }
        if (message == WM_DESTROY) ::PostQuitMessage(0);
        return ::DefWindowProcA(h, message, w, l);
    }
    void Run() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "GiHungHost";
        ::RegisterClassA(&wc);
        HWND h = ::CreateWindowExA(0, "GiHungHost", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        ::SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        {
            std::lock_guard lock(mutex_);
            hwnd_ = h;
        }
        ready_.notify_all();
        MSG m;
        while (::GetMessageA(&m, nullptr, 0, 0) > 0) ::DispatchMessageA(&m);
    }

    platform::win32::Win32WindowSystem windows_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable ready_;
    HWND hwnd_ = nullptr;
    struct Event {
        HANDLE h = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ~Event() { ::CloseHandle(h); }
        operator HANDLE() const { return h; }
    } asleep_;
    std::vector<std::string> received_;
};

// One step and what it met: its result, its cost, and whether its call said the host answered
// ("-" for a step whose call waits on no thread of the host).
struct Outcome {
    std::intptr_t result;
    Cost cost;
    std::string answered;
};

struct Step {
    const char* name;
    Millis hang;     // the host sleeps this long first (0: no; kOneWait: just past the call's wait)
    Millis settle;   // then the program takes in events this long
    Millis busy;     // or is busy elsewhere this long
    enum Call { SetText, Length, Caption, Enable, Post, Nothing } call;
    const char* text;
    Millis wakeIn;   // when the host wakes, from the call (for the cost class)
};

constexpr Millis kOneWait = -1;

const Step kSteps[] = {
    {"an answering host", 0, 0, 0, Step::SetText, "a", 0},
    {"the first call into a hang", 3000, 0, 0, Step::SetText, "b", 3000},
    {"the next call to the hung thread", 0, 0, 0, Step::SetText, "c", 2500},
    {"EnableWindow on the hung thread", 0, 0, 0, Step::Enable, "", 2500},
    {"its caption, read while it hangs", 0, 0, 0, Step::Caption, "", 2500},
    {"a posted message waits for it", 0, 0, 0, Step::Post, "", 2500},
    {"the program takes in events while it still hangs", 0, 500, 0, Step::Length, "", 2000},
    {"the host wakes and the program takes in events", 0, 2500, 0, Step::Length, "", 0},
    {"calls go through again", 0, 0, 0, Step::SetText, "d", 0},
    {"the length of its text", 0, 0, 0, Step::Length, "", 0},
    {"the length of its text, into a new hang", 1500, 0, 0, Step::Length, "", 1500},
    // No call between this hang and the next: the next one meets the probe already answered.
    {"it wakes", 0, 1500, 0, Step::Nothing, "", 0},
    {"a host that wakes within the wait", 200, 0, 0, Step::SetText, "e", 200},
    {"hung again", 1500, 0, 0, Step::SetText, "f", 1500},
    {"it wakes while the program takes in no event", 0, 0, 1500, Step::Length, "", 0},
    {"the next call goes through", 0, 0, 0, Step::SetText, "g", 0},
    // A host that wakes between two calls of the program: the one call runs out, the next is
    // answered (a read the host did not answer must never be taken for an empty box then).
    {"a host busy just past one wait", kOneWait, 0, 0, Step::Length, "", kTimeout + kPastTheWait},
    {"the call after it, the program busy a moment", 0, 0, 200, Step::SetText, "h", 0},
};

Outcome Take(Host& host, const Step& s) {
    if (s.hang == kOneWait) host.HangForOneWait();
    else if (s.hang) host.Hang(s.hang);
    if (s.settle) host.ProcessEventsFor(s.settle);
    if (s.busy) host.BusyFor(s.busy);
    auto& ws = host.Windows();
    const Millis start = host.Now();
    std::intptr_t result = 0;
    std::string answered = "-";
    const auto took = [&](const auto& reply) {
        result = static_cast<std::intptr_t>(reply.value_or({}));
        answered = reply.Answered() ? "answered" : "not answered";
    };
    switch (s.call) {
        case Step::SetText: took(ws.SendSetText(host.Window(), s.text)); break;
        case Step::Length: took(ws.WindowTextLength(host.Window())); break;
        case Step::Caption: {
            char caption[16] = {};
            const int length = ws.GetWindowTextLengthA(host.Window());
            const int copied = ws.GetWindowTextA(host.Window(), caption, sizeof caption);
            result = length == copied && std::string(caption) == "a" ? 1 : 0;
            break;
        }
        case Step::Enable: took(ws.EnableWindow(host.Window(), false)); break;
        case Step::Post: result = ws.PostMessageA(host.Window(), kPostedMessage, 0, 0) ? 1 : 0; break;
        case Step::Nothing: break;
    }
    const Millis cost = host.Now() - start;
    return {s.call == Step::Length ? result : (result != 0 ? 1 : 0), Classify(cost, s.wakeIn), answered};
}

}  // namespace

TEST(HungHostAgreement, SimulationMeetsAHungThreadAsThePlatformDoes) {
    RealSide real;
    SimSide sim;
    for (const auto& s : kSteps) {
        const Outcome r = Take(real, s);
        const Outcome m = Take(sim, s);
        std::printf("%-48s real: %lld %-14s %-12s | sim: %lld %-14s %s\n", s.name,
                    static_cast<long long>(r.result), Name(r.cost), r.answered.c_str(),
                    static_cast<long long>(m.result), Name(m.cost), m.answered.c_str());
        EXPECT_EQ(r.result, m.result) << s.name;
        EXPECT_EQ(Name(r.cost), Name(m.cost)) << s.name;
        EXPECT_EQ(r.answered, m.answered) << s.name;
    }
    real.ProcessEventsFor(300);
    sim.ProcessEventsFor(300);
    // What the host got: the texts it answered, the posted message when it woke; the messages
    // whose wait ran out never, not even late.
    const std::vector<std::string> expected{"a", "posted", "d", "e", "g", "h"};
    EXPECT_EQ(real.Received(), expected);
    EXPECT_EQ(sim.Received(), expected);
    // EnableWindow did not reach the hung thread, not even late.
    EXPECT_TRUE(real.Enabled());
    EXPECT_TRUE(sim.Enabled());
}
