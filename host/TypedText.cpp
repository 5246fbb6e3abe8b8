#include "host/TypedText.h"

#include <algorithm>
#include <vector>

namespace gi::host {
namespace {

// The latest text the program put into each of the few boxes it types into. The program has one
// thread and a handful of such boxes at a time; the oldest is forgotten past a few.
struct Left {
    const platform::WindowSystem* ws = nullptr;
    platform::Hwnd box = platform::kNoWindow;
    std::string text;
};
constexpr std::size_t kBoxesRemembered = 8;
std::vector<Left>& LeftTexts() {
    static std::vector<Left> left;
    return left;
}
std::vector<Left>::iterator Find(const platform::WindowSystem& ws, platform::Hwnd box) {
    auto& left = LeftTexts();
    return std::find_if(left.begin(), left.end(), [&](const Left& l) { return l.ws == &ws && l.box == box; });
}

}  // namespace

std::string KeysAround(const std::string& now, const std::string& ours) {
    if (ours.empty()) return now;
    const auto at = now.find(ours);
    if (at == std::string::npos) return now;
    return now.substr(0, at) + now.substr(at + ours.size());
}

platform::HostReply<std::string> ReadPersonsText(platform::WindowSystem& ws, platform::Hwnd box) {
    auto text = ws.ReadTypedText(box);
    const auto left = Find(ws, box);
    if (!text.Answered() || left == LeftTexts().end()) return text;
    return platform::HostReply<std::string>::Answer(KeysAround(*text, left->text));
}

TypedText PutBack(platform::WindowSystem& ws, platform::Hwnd box, std::string_view text) {
    if (text.empty()) return TypedText::None;
    const bool set = ws.SendSetTypedText(box, text).Answered();
    // Setting a box's text puts its caret at the start: the next key would go before the text.
    const bool caret = ws.SendMessageA(box, platform::msg::kSetSel,
                                       static_cast<std::uintptr_t>(platform::msg::kPastTheEnd),
                                       platform::msg::kPastTheEnd)
                           .Answered();
    return set && caret ? TypedText::Restored : TypedText::MayBeLost;
}

void LeftInBox(const platform::WindowSystem& ws, platform::Hwnd box, std::string_view text) {
    auto& left = LeftTexts();
    if (const auto it = Find(ws, box); it != left.end()) left.erase(it);
    if (left.size() == kBoxesRemembered) left.erase(left.begin());
    left.push_back({&ws, box, std::string(text)});
}

}  // namespace gi::host
