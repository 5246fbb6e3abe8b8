#include "hostkit/Keyword.h"

#include "hostkit/HostModel.h"

namespace gi::hostkit {

void Keyword(platform::WindowSystem& ws, std::string_view text) {
    const auto box = FindKeywordBox(ws);
    ws.SendSetText(box, text);
    ws.SendMessageA(box, platform::msg::kChar, host::kSpaceChar, 0);
    ws.SendMessageA(box, platform::msg::kChar, host::kEnterChar, 0);
}

}  // namespace gi::hostkit
