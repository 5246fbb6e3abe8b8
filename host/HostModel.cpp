#include "host/HostModel.h"

#include <algorithm>

namespace gi::host {

using platform::Hwnd;
using platform::kNoWindow;

Hwnd HostFrame(platform::WindowSystem& ws) { return ws.FindWindowA(names::kFrame, nullptr); }

Hwnd DocumentArea(platform::WindowSystem& ws, Hwnd frame) {
    return ws.FindWindowExA(frame, 0, names::kDocumentArea, nullptr);
}

bool WindowGone(platform::WindowSystem& ws, Hwnd window) {
    char name[2];
    return ws.GetClassNameA(window, name, sizeof name) == 0;
}

std::vector<Hwnd> Documents(platform::WindowSystem& ws, Hwnd area, const char* caption) {
    std::vector<Hwnd> found;
    if (area == kNoWindow) return found;
    for (int walk = 1;; ++walk) {
        found.clear();
        Hwnd w = ws.FindWindowExA(area, 0, names::kDocument, caption);
        bool lost = false;
        while (w != kNoWindow) {
            found.push_back(w);
            const Hwnd next = ws.FindWindowExA(area, w, names::kDocument, caption);
            if (next == kNoWindow && walk < kDocumentWalks && WindowGone(ws, w)) {
                lost = true;
                break;
            }
            w = next;
        }
        if (!lost) return found;
    }
}

Hwnd NthChild(platform::WindowSystem& ws, Hwnd parent, const char* className, int n) {
    Hwnd child = kNoWindow;
    for (int i = 0; i < n; ++i) {
        const Hwnd next = ws.FindWindowExA(parent, child, className, nullptr);
        if (next == kNoWindow && child != kNoWindow) return kNoWindow;
        child = next;
    }
    return child;
}

Hwnd SendIcon(platform::WindowSystem& ws, Hwnd window) { return NthChild(ws, window, names::kIcon, names::kSendIcon); }

bool HasChatRoomChildren(platform::WindowSystem& ws, Hwnd window) {
    bool all = true;
    for (const char* kind : names::kChatRoomKinds)
        if (ws.FindWindowExA(window, 0, kind, nullptr) == kNoWindow) all = false;
    return all;
}

bool IsImCaption(std::string_view caption) {
    const auto at = caption.find(names::kImMark);
    if (at == std::string_view::npos) return false;
    const auto lead = std::count_if(caption.begin(), caption.begin() + static_cast<std::ptrdiff_t>(at),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return lead <= names::kImCaptionMaxLead;
}

std::string ImCorrespondent(std::string_view caption) {
    if (!IsImCaption(caption)) return {};
    const auto at = caption.find(names::kImCaptionFrom);
    if (at == std::string_view::npos) return {};
    return std::string(caption.substr(at + std::string_view(names::kImCaptionFrom).size()));
}

Hwnd FindKeywordBox(platform::WindowSystem& ws) {
    Hwnd link = HostFrame(ws);
    for (const char* className : names::kKeywordChain) link = ws.FindWindowExA(link, 0, className, nullptr);
    return link;
}

Hwnd FindHostMessageBox(platform::WindowSystem& ws) {
    return ws.FindWindowA(names::kMessageBox, names::kMessageBoxCaption);
}

bool Press(platform::WindowSystem& ws, Hwnd window) {
    const bool down = ws.SendMessageA(window, platform::msg::kLButtonDown, 0, 0).Answered();
    const bool up = ws.SendMessageA(window, platform::msg::kLButtonUp, 0, 0).Answered();
    return down && up;
}

}  // namespace gi::host
