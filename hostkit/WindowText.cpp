#include "hostkit/WindowText.h"

#include <vector>

namespace gi::hostkit {

namespace {

// What a failed message and a window that answered with nothing both return is told apart by
// the seam's ledger of hung threads, asked at once after the call.
template <typename T>
HostRead<T> Checked(platform::WindowSystem& ws, platform::Hwnd window, T value) {
    return ws.Answering(window) ? HostRead<T>::Answer(std::move(value)) : HostRead<T>::NoAnswer();
}

}  // namespace

void CloseWindow(platform::WindowSystem& ws, platform::Hwnd window) {
    ws.PostMessageA(window, platform::msg::kClose, 0, 0);
}

std::string GetWindowCaption(platform::WindowSystem& ws, const platform::AnsiCodec& codec, platform::Hwnd window) {
    const int n = ws.GetWindowTextLengthA(window);
    if (n <= 0) return {};
    // One byte more for the terminating NUL: a 5-character caption needs 6, the size passed below.
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
    ws.GetWindowTextA(window, buffer.data(), n + 1);
    return codec.FromAnsi(std::string(buffer.data(), static_cast<std::size_t>(n)));
}

HostRead<std::string> ReadText(platform::WindowSystem& ws, platform::Hwnd window) {
    return Checked(ws, window, ws.ReadWindowText(window));
}

HostRead<int> ReadTextLength(platform::WindowSystem& ws, platform::Hwnd window) {
    return Checked(ws, window, ws.WindowTextLength(window));
}

HostRead<std::string> ReadTextHead(platform::WindowSystem& ws, platform::Hwnd window, int maxChars) {
    return Checked(ws, window, ws.ReadWindowTextHead(window, maxChars));
}

}  // namespace gi::hostkit
