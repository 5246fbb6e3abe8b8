#include "host/WindowText.h"

#include <vector>

namespace gi::host {

void CloseWindow(platform::WindowSystem& ws, platform::Hwnd window) {
    ws.PostMessageA(window, platform::msg::kClose, 0, 0);
}

std::string GetWindowCaption(platform::WindowSystem& ws, const platform::AnsiCodec& codec, platform::Hwnd window) {
    const int n = ws.GetWindowTextLengthA(window);
    if (n <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
    ws.GetWindowTextA(window, buffer.data(), n + 1);
    return codec.FromAnsi(std::string(buffer.data(), static_cast<std::size_t>(n)));
}

}  // namespace gi::host
