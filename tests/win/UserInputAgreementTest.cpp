// The person's last input, on the real platform and on the simulated one: the same steps (a key
// pressed, time passing, the program's own messages to a window) must read the same way. Under
// Wine the last input moves only with input that reaches one of its windows, so the real side
// presses its key into a window of its own in front.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimEventLoop.h"
#include "platform/sim/SimUserInput.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32WindowSystem.h"

using namespace gi;
using platform::Millis;

namespace {

// What the AFK machine does to the host, through the seam both sides implement.
void SendProgramMessages(platform::WindowSystem& ws, platform::Hwnd w) {
    EXPECT_TRUE(ws.SendSetText(w, "Gryvel AFK Machine").Answered());
    ws.PostMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
    ws.PostMessageA(w, WM_KEYUP, VK_RETURN, 0);
    EXPECT_TRUE(ws.SendMessageA(w, WM_CHAR, 'x', 0).Answered());
    EXPECT_TRUE(ws.SendMessageA(w, WM_LBUTTONDOWN, 0, 0).Answered());
    EXPECT_TRUE(ws.SendMessageA(w, WM_LBUTTONUP, 0, 0).Answered());
}

class Side {
public:
    virtual ~Side() = default;
    virtual std::optional<platform::InputTimes> Read() = 0;
    // The person presses and lets go of a key.
    virtual void PressKey() = 0;
    virtual void Wait(Millis ms) = 0;
    // What the AFK machine does to the host: text set, keys posted, a character and a click sent.
    virtual void ProgramMessages() = 0;
};

class SimSide final : public Side {
public:
    SimSide() { window_ = desktop_.Create(platform::kNoWindow, "GryvelInputProbe"); }
    std::optional<platform::InputTimes> Read() override { return input_.LastInput(); }
    void PressKey() override { input_.Input(); }
    void Wait(Millis ms) override { loop_.Advance(ms); }
    void ProgramMessages() override {
        SendProgramMessages(desktop_, window_);
        loop_.DoEvents();
    }

private:
    platform::sim::SimEventLoop loop_;
    platform::sim::SimDesktop desktop_{loop_};
    platform::sim::SimUserInput input_{loop_};
    platform::Hwnd window_ = platform::kNoWindow;
};

class RealSide final : public Side {
public:
    RealSide() {
        // A plain window, as the host's windows are to these messages. (A control that takes the
        // mouse capture on a button press and lets it go on the release, as the system's edit
        // box does, makes the release count as input under Wine: letting go of the capture there
        // moves the mouse by nothing, through the input queue. The simulation has no capture.)
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"GryvelInputProbe";
        ::RegisterClassW(&wc);
        window_ = ::CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200,
                                    80, nullptr, nullptr, wc.hInstance, nullptr);
        ::SetForegroundWindow(window_);
        ::SetFocus(window_);
        Pump();
    }
    ~RealSide() override {
        if (window_) ::DestroyWindow(window_);
    }
    RealSide(const RealSide&) = delete;
    RealSide& operator=(const RealSide&) = delete;

    std::optional<platform::InputTimes> Read() override { return input_.LastInput(); }
    void PressKey() override {
        ::SetForegroundWindow(window_);
        ::SetFocus(window_);
        INPUT keys[2]{};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = 'A';
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
        Pump();
    }
    void Wait(Millis ms) override {
        const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
        while (static_cast<LONG>(end - ::GetTickCount()) > 0) {
            Pump();
            ::Sleep(10);
        }
    }
    void ProgramMessages() override {
        SendProgramMessages(windows_, reinterpret_cast<platform::Hwnd>(window_));
        Pump();
    }
    bool Made() const { return window_ != nullptr; }

private:
    static void Pump() {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }

    HWND window_ = nullptr;
    platform::win32::Win32UserInput input_;
    platform::win32::Win32WindowSystem windows_;
};

// How a reading compares with the one before, in classes wide enough for a busy machine.
std::string Classify(const std::optional<platform::InputTimes>& before, const std::optional<platform::InputTimes>& now) {
    if (!before || !now) return "unreadable";
    const std::string moved = now->lastInput != before->lastInput ? "new input" : "same input";
    const Millis idle = now->IdleFor();
    const char* away = idle < 300 ? "just now" : idle < 5000 ? "a while ago" : "long ago";
    return moved + ", " + away;
}

std::vector<std::string> Walk(Side& side) {
    std::vector<std::string> out;
    // The last input is a while back when the walk begins.
    side.Wait(100);
    auto last = side.Read();
    const auto step = [&](const char* name) {
        const auto now = side.Read();
        out.push_back(std::string(name) + ": " + Classify(last, now));
        if (now) last = now;
    };
    side.PressKey();
    step("a key");
    side.Wait(800);
    step("800 ms");
    side.ProgramMessages();
    step("the program's messages");
    side.Wait(400);
    step("400 ms more");
    side.PressKey();
    step("a key again");
    return out;
}

}  // namespace

TEST(UserInputAgreement, KeysMoveTheLastInputAndTheProgramsOwnMessagesDoNot) {
    RealSide real;
    ASSERT_TRUE(real.Made());
    SimSide sim;
    const auto simWalk = Walk(sim);
    const auto realWalk = Walk(real);
    EXPECT_EQ(simWalk, realWalk);
    for (const auto& s : realWalk) std::printf("real: %s\n", s.c_str());
    const auto times = real.Read();
    ASSERT_TRUE(times.has_value());
    // The count is the platform's tick count, the one the sim's wraps like.
    EXPECT_LE(static_cast<DWORD>(::GetTickCount() - times->now), 1000u);
}
