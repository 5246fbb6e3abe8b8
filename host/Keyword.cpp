#include "host/Keyword.h"

#include "host/HostModel.h"

namespace gi::host {

bool Keyword(platform::WindowSystem& ws, std::string_view text) {
    const auto box = FindKeywordBox(ws);
    const bool set = ws.SendSetText(box, text).Answered();
    const bool space = ws.SendMessageA(box, platform::msg::kChar, names::kSpaceChar, 0).Answered();
    const bool enter = ws.SendMessageA(box, platform::msg::kChar, names::kEnterChar, 0).Answered();
    return set && space && enter;
}

}  // namespace gi::host
