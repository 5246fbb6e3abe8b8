#include "host/Module1.h"

#include <algorithm>
#include <array>
#include <string>

#include "host/HostModel.h"

namespace gi::host::Module1 {

using platform::Hwnd;

namespace {

constexpr int kClassBuffer = 250;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The frame, and its upload window or 0: only the frame's first modal child is looked at.
std::pair<Hwnd, Hwnd> FrameAndUpload(platform::WindowSystem& ws) {
    const Hwnd frame = HostFrame(ws);
    const Hwnd modal = FindChildByClass(ws, frame, names::kModal);
    const Hwnd gauge = FindChildByClass(ws, modal, names::kGauge);
    return {frame, gauge ? modal : platform::kNoWindow};
}

}  // namespace

Hwnd FindChildByClass(platform::WindowSystem& ws, Hwnd parent, std::string_view classText) {
    std::string needle(classText);
    std::transform(needle.begin(), needle.end(), needle.begin(), Upper);
    for (Hwnd child = ws.GetWindow(parent, platform::kGwChild); child != platform::kNoWindow;
         child = ws.GetWindow(child, platform::kGwHwndNext)) {
        // The whole buffer is searched, NULs after the name included, as the name was read.
        std::array<char, kClassBuffer> buffer{};
        ws.GetClassNameA(child, buffer.data(), kClassBuffer);
        std::string haystack(buffer.data(), buffer.size());
        std::transform(haystack.begin(), haystack.end(), haystack.begin(), Upper);
        if (haystack.find(needle) != std::string::npos) return child;
    }
    return platform::kNoWindow;
}

// The timer that calls this presses again at its next tick: a press a hung host did not take
// needs no word of its own.
void ClickModalIcon(platform::WindowSystem& ws) {
    const Hwnd modal = ws.FindWindowA(names::kModal, nullptr);
    static_cast<void>(Press(ws, FindChildByClass(ws, modal, names::kIcon)));
}

// A menu command: a host that did not answer keeps its windows as they were,
// which the person sees, and chooses the command again.
void UpChat(platform::WindowSystem& ws) {
    const auto [frame, upload] = FrameAndUpload(ws);
    static_cast<void>(ws.EnableWindow(frame, true));
    static_cast<void>(ws.EnableWindow(upload, false));
}

void UnUpChat(platform::WindowSystem& ws) {
    const auto [frame, upload] = FrameAndUpload(ws);
    static_cast<void>(ws.EnableWindow(upload, true));
    static_cast<void>(ws.EnableWindow(frame, false));
}

}  // namespace gi::host::Module1
