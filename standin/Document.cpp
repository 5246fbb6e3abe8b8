#include "standin/Document.h"
#include "standin/Superclass.h"

#include "host/HostNames.h"
#include "standin/HostMessages.h"

namespace gi::standin {
namespace {
constexpr const char* kClassName = host::names::kDocument;

// The 1-based place of `child` among its parent's children of its own class.
int RankAmongSiblings(HWND parent, HWND child) {
    char cls[64] = {};
    ::GetClassNameA(child, cls, sizeof cls);
    // With children of classes A, B, A, the last one ranks 2, as the B is not counted; 0 means
    // `child` is not under `parent`.
    int rank = 0;
    for (HWND w = nullptr; (w = ::FindWindowExA(parent, w, cls, nullptr)) != nullptr;) {
        ++rank;
        if (w == child) return rank;
    }
    return 0;
}
}  // namespace

Document::Document(HostServices& host, HWND window) : host_(host), window_(window) {
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

std::string Document::Caption() const {
    // One byte more than the length makes room for the terminator, and the resize drops it again:
    // "abc" takes 4 bytes, then 3.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window_)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window_, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool Document::RegisterClass(HINSTANCE instance) {
    return RegisterHostClass(instance, kClassName, Proc, ::GetSysColorBrush(COLOR_BTNFACE));
}

HWND Document::CreateWindowIn(HWND area, const std::string& captionAnsi, int width, int height) {
    // The document area places and activates it: a newly opened document comes to the front.
    return ::CreateMDIWindowA(kClassName, captionAnsi.c_str(), WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, width, height, area, ::GetModuleHandleA(nullptr), 0);
}

void Document::RecordIcon(HWND icon) {
    char label[64] = {};
    ::GetWindowTextA(icon, label, sizeof label);
    // The rank tells apart icons with equal or empty labels, as in "2 Send".
    host_.Record("icon", Caption(), std::to_string(RankAmongSiblings(window_, icon)) + " " + label);
}

LRESULT CALLBACK Document::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Document*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return ::DefMDIChildProcA(hwnd, message, wParam, lParam);
    switch (message) {
        case kMsgTextSet: {
            const auto box = reinterpret_cast<HWND>(wParam);
            const char* text = reinterpret_cast<const char*>(lParam);
            self->host_.Record(std::string("settext.") + self->BoxRole(box), self->Caption(), text ? text : "");
            return 0;
        }
        case kMsgEnterPressed: return self->OnEnter(reinterpret_cast<HWND>(wParam)) ? 1 : 0;
        // Recorded before it is acted on, so the press precedes its consequences in the
        // transcript.
        case kMsgIconPressed:
            self->RecordIcon(reinterpret_cast<HWND>(wParam));
            self->OnIconPressed(reinterpret_cast<HWND>(wParam));
            return 0;
        // Breaks instead of returning, because the default MDI child procedure must see WM_SIZE
        // too.
        case WM_SIZE: self->Layout(LOWORD(lParam), HIWORD(lParam)); break;
        // The window still has its caption here, which the record needs.
        case WM_DESTROY: self->host_.Record("close", self->Caption(), self->Kind()); break;
        // The default procedure runs first and its result is kept in a local, since no member may
        // be touched once the host has erased the object.
        case WM_NCDESTROY: {
            const LRESULT r = ::DefMDIChildProcA(hwnd, message, wParam, lParam);
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            self->host_.DocumentDestroyed(hwnd);  // deletes self
            return r;
        }
        default: break;
    }
    return ::DefMDIChildProcA(hwnd, message, wParam, lParam);
}

}  // namespace gi::standin
