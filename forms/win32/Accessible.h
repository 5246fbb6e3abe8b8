#pragma once
// What a screen reader reads of the forms: their own accessible objects (MSAA), shared by the
// backend's source files only.
#include <windows.h>

namespace gi::forms {
class Control;
class Form;
}  // namespace gi::forms

namespace gi::forms::win32 {

class AccessibleNode;

// IAccessible's interface id, spelled out: the import library's IID_IAccessible resolves to a
// jump into oleacc.dll, not to the id, where the uuid library comes after it in the link.
inline constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// One form's or one windowed control's accessible object, made at the first WM_GETOBJECT for
// the client area and kept with the window, so a screen reader finds the same object each time.
// When the window goes, the object is cut loose: a reader that still holds it gets "gone".
class AccessibleSlot {
public:
    AccessibleSlot() = default;
    ~AccessibleSlot();
    AccessibleSlot(const AccessibleSlot&) = delete;
    AccessibleSlot& operator=(const AccessibleSlot&) = delete;

    // The answer to WM_GETOBJECT for `window`: the object for its client area (`control` null:
    // the form's, with its controls as children), or 0 for the system's answer.
    LRESULT Answer(Form& form, Control* control, WPARAM wParam, LPARAM lParam);

private:
    AccessibleNode* node_ = nullptr;
};

// Tells screen readers that the keyboard is now on `control` of `form`, a drawn area, which
// has no window of its own to tell them.
void AnnounceFocus(const Form& form, const Control& control);

}  // namespace gi::forms::win32
