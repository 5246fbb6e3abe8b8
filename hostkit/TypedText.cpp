#include "hostkit/TypedText.h"

namespace gi::hostkit {
namespace {

// One slot is enough: the program has one thread and types into one box at a time, and a
// line left behind is either sent by the host when it wakes or replaced by the next line.
struct Left {
    const platform::WindowSystem* ws = nullptr;
    platform::Hwnd box = platform::kNoWindow;
    std::string text;
};
Left& LeftSlot() {
    static Left left;
    return left;
}

}  // namespace

HostRead<std::string> ReadPersonsText(platform::WindowSystem& ws, platform::Hwnd box) {
    std::string text = ws.ReadTypedText(box);
    if (!ws.Answering(box)) return HostRead<std::string>::NoAnswer();
    const Left& left = LeftSlot();
    if (left.ws == &ws && left.box == box && left.text == text) text.clear();
    return HostRead<std::string>::Answer(std::move(text));
}

TypedText PutBack(platform::WindowSystem& ws, platform::Hwnd box, std::string_view text) {
    if (text.empty()) return TypedText::None;
    ws.SendSetTypedText(box, text);
    // Setting a box's text puts its caret at the start: the next key would go before the text.
    ws.SendMessageA(box, platform::msg::kSetSel, static_cast<std::uintptr_t>(platform::msg::kPastTheEnd),
                    platform::msg::kPastTheEnd);
    return ws.Answering(box) ? TypedText::Restored : TypedText::MayBeLost;
}

void LeftInBox(const platform::WindowSystem& ws, platform::Hwnd box, std::string_view text) {
    LeftSlot() = {&ws, box, std::string(text)};
}

void ForgetLeftInBox(const platform::WindowSystem& ws, platform::Hwnd box) {
    Left& left = LeftSlot();
    if (left.ws == &ws && left.box == box) left = {};
}

}  // namespace gi::hostkit
