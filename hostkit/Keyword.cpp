#include "hostkit/Keyword.h"

namespace gi::hostkit {

platform::Hwnd FindKeywordBox(platform::WindowSystem& ws) {
    const auto frame = ws.FindWindowA("AOL Frame25", nullptr);
    const auto bar = ws.FindWindowExA(frame, 0, "AOL Toolbar", nullptr);
    const auto inner = ws.FindWindowExA(bar, 0, "_AOL_Toolbar", nullptr);
    const auto combo = ws.FindWindowExA(inner, 0, "_AOL_Combobox", nullptr);
    return ws.FindWindowExA(combo, 0, "Edit", nullptr);
}

void Keyword(platform::WindowSystem& ws, std::string_view text) {
    const auto box = FindKeywordBox(ws);
    ws.SendSetText(box, text);
    ws.SendMessageA(box, platform::msg::kChar, 32, 0);
    ws.SendMessageA(box, platform::msg::kChar, 13, 0);
}

}  // namespace gi::hostkit
