// The keyboard of the backend's forms: the loop hands it the keys the model decides on.
#include <windows.h>

#include <optional>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/TextBox.h"
#include "forms/win32/Peers.h"

namespace gi::forms::win32 {
namespace {

bool Held(int key) { return ::GetKeyState(key) < 0; }

// The model's key for a plain key press; none for a key the controls and the system keep.
// `onForm`: the form's own window has the keyboard (a drawn area of it has the focus).
std::optional<Key> FormKey(WPARAM virtualKey, bool onForm) {
    // Ctrl+Tab, Alt+Enter and the like are the controls' and the system's.
    if (Held(VK_CONTROL) || Held(VK_MENU)) return std::nullopt;
    switch (virtualKey) {
        case VK_TAB: return Key::kTab;
        case VK_RETURN: return Key::kEnter;
        case VK_ESCAPE: return Key::kEscape;
        case VK_LEFT: return Key::kLeft;
        case VK_RIGHT: return Key::kRight;
        case VK_UP: return Key::kUp;
        case VK_DOWN: return Key::kDown;
        // The system's buttons press on Space's release, as a person expects; a drawn area has
        // no window to do that, so the form presses it.
        case VK_SPACE: return onForm ? std::optional<Key>(Key::kSpace) : std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace

void ChildWindow::Focus() {
    if (!window_) return;
    if (FormPeerWindow* form = FormPeerWindow::FromWindow(::GetParent(window_.get()))) form->FocusChild(window_.get());
}

bool RouteFormKey(MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    FormPeerWindow* form = FormPeerWindow::FromWindow(root);
    if (!form || !::IsWindowEnabled(root)) return false;
    const ChildWindow* child = message.hwnd == root ? nullptr : ChildWindow::FromWindow(message.hwnd);
    if (message.hwnd != root && !child) return false;  // a window that is none of our controls

    // F10 opens the form's menu, Alt and a letter presses the control with that access key;
    // every other system key (Alt+F4, Alt+Space) is the system's.
    std::optional<Key> key;
    char accessKey = 0;
    if (message.message == WM_SYSKEYDOWN) {
        const WPARAM vk = message.wParam;
        if (vk == VK_F10 && !Held(VK_MENU) && !Held(VK_CONTROL) && !Held(VK_SHIFT)) key = Key::kMenu;
        else if (Held(VK_MENU) && !Held(VK_CONTROL) && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
            accessKey = static_cast<char>(vk);
        else return false;
    } else {
        key = FormKey(message.wParam, message.hwnd == root);
        if (!key) return false;
    }
    // Held down, Enter would press Start and Stop in turn for as long as the key repeats.
    constexpr LPARAM kRepeat = LPARAM{1} << 30;
    if (key == Key::kEnter && (message.lParam & kRepeat)) {
        const auto* box = child ? dynamic_cast<const TextBox*>(&child->Model()) : nullptr;
        return child && !(box && box->MultiLine());  // a log's lines are still the control's
    }
    Form& model = form->Model();
    // The user may have clicked elsewhere since: the key starts from where the keyboard is.
    model.FocusFromUser(child ? &child->Model() : nullptr);
    const bool used = accessKey ? model.AccessKeyDown(accessKey) : model.KeyDown(*key, Held(VK_SHIFT));
    if (!used) return false;
    // A form used with the keyboard shows where the keyboard is, as a dialog does; the system's
    // controls hide their focus rectangle until then. The form may have gone with the key.
    if (::IsWindow(root)) ::SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    return true;
}

}  // namespace gi::forms::win32
