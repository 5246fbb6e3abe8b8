// The keyboard of the backend's forms: the loop hands it the keys the model decides on.
#include <windows.h>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/TextBox.h"
#include "forms/win32/Peers.h"

namespace gi::forms::win32 {

void ChildWindow::Focus() {
    if (!window_) return;
    if (FormPeerWindow* form = FormPeerWindow::FromWindow(::GetParent(window_.get()))) form->FocusChild(window_.get());
}

bool RouteFormKey(MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    Key key;
    switch (message.wParam) {
        case VK_TAB: key = Key::kTab; break;
        case VK_RETURN: key = Key::kEnter; break;
        default: return false;
    }
    // Ctrl+Tab, Alt+Enter and the like are the controls' and the system's.
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return false;
    const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
    FormPeerWindow* form = FormPeerWindow::FromWindow(root);
    if (!form || !::IsWindowEnabled(root)) return false;
    const ChildWindow* child = message.hwnd == root ? nullptr : ChildWindow::FromWindow(message.hwnd);
    if (message.hwnd != root && !child) return false;  // a window that is none of our controls
    // Held down, Enter would press Start and Stop in turn for as long as the key repeats.
    constexpr LPARAM kRepeat = LPARAM{1} << 30;
    if (key == Key::kEnter && (message.lParam & kRepeat)) {
        const auto* box = child ? dynamic_cast<const TextBox*>(&child->Model()) : nullptr;
        return child && !(box && box->MultiLine());  // a log's lines are still the control's
    }
    Form& model = form->Model();
    // The user may have clicked elsewhere since: the key starts from where the keyboard is.
    model.FocusFromUser(child ? &child->Model() : nullptr);
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    if (!model.KeyDown(key, shift)) return false;
    // A form used with the keyboard shows where the keyboard is, as a dialog does; the system's
    // controls hide their focus rectangle until then.
    ::SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    return true;
}

}  // namespace gi::forms::win32
