/*
 * Sends the text, a space and Enter to the host's keyword box in turn, each whether or not the one
 * before it was answered.
 */
#include "hostkit/Keyword.h"

#include "hostkit/HostModel.h"

namespace gi::hostkit {

bool Keyword(platform::WindowSystem& ws, std::string_view text) {
    const auto box = FindKeywordBox(ws);
    const bool set = ws.SendSetText(box, text).Answered();
    const bool space = ws.SendMessageA(box, platform::msg::kChar, host::kSpaceChar, 0).Answered();
    const bool enter = ws.SendMessageA(box, platform::msg::kChar, host::kEnterChar, 0).Answered();
    return set && space && enter;
}

}  // namespace gi::hostkit
