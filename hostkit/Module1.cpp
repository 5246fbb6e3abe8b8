#include "hostkit/Module1.h"

#include <algorithm>
#include <array>
#include <string>

namespace gi::hostkit::Module1 {

using platform::Hwnd;

namespace {

constexpr int kClassBuffer = 250;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The frame, and its upload window or 0: only the frame's first modal child is looked at.
std::pair<Hwnd, Hwnd> FrameAndUpload(platform::WindowSystem& ws) {
    const Hwnd frame = ws.FindWindowA("AOL Frame25", nullptr);
    const Hwnd modal = FindChildByClass(ws, frame, "_AOL_Modal");
    const Hwnd gauge = FindChildByClass(ws, modal, "_AOL_Gauge");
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

void ClickWindow(platform::WindowSystem& ws, Hwnd window) {
    ws.SendMessageA(window, platform::msg::kLButtonDown, 0, 0);
    ws.SendMessageA(window, platform::msg::kLButtonUp, 0, 0);
}

void ClickModalIcon(platform::WindowSystem& ws) {
    const Hwnd modal = ws.FindWindowA("_AOL_Modal", nullptr);
    ClickWindow(ws, FindChildByClass(ws, modal, "_AOL_Icon"));
}

void UpChat(platform::WindowSystem& ws) {
    const auto [frame, upload] = FrameAndUpload(ws);
    ws.EnableWindow(frame, true);
    ws.EnableWindow(upload, false);
}

void UnUpChat(platform::WindowSystem& ws) {
    const auto [frame, upload] = FrameAndUpload(ws);
    ws.EnableWindow(upload, true);
    ws.EnableWindow(frame, false);
}

}  // namespace gi::hostkit::Module1
