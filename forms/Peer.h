#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Hwnd.h"

namespace gi::forms {

class Form;

// A backend's half of a control: the model tells it what changed, and it reads the rest
// from the control. Headless peers do nothing; Win32 peers mirror a real child window.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void CaptionChanged() {}
    virtual void TextReplaced() {}
    virtual void TextAppended(std::string_view) {}
    // The model dropped these bytes from the start of its text.
    virtual void HeadRemoved(std::string_view) {}
    virtual void ItemAdded(std::string_view) {}
    virtual void ValueChanged() {}
    virtual void EnabledChanged() {}
    // The model moved the keyboard to this control.
    virtual void Focus() {}
    // The text the user left in the control, when the backend told the model it changed
    // (TextBox::TextChangedByUser); false when this peer keeps no text of its own.
    virtual bool ReadUserText(std::string&) { return false; }
};

// The system's move command as a drag by the title bar sends it: SC_MOVE (0xF010) with the
// caption hit-test code 2, sign-widened from 16 bits.
inline constexpr std::uintptr_t kMoveByCaption = 0xFFFFF012u;

// A backend's half of a form: the real window, or a window on the simulated desktop.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual platform::Hwnd Handle() const = 0;
    // Shows the form modeless; on the first show it is centred on `owner`, or on the screen.
    virtual void Show(Form* owner, bool firstShow) = 0;
    virtual void Hide() = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    virtual void Move(double leftTwips, double topTwips) = 0;
    // Something drawn on the form (a label's text) changed.
    virtual void Redraw() = 0;
    virtual void Destroy() = 0;
    // The title the taskbar and the window switcher show changed.
    virtual void TitleChanged() {}
    // Restores the window if minimised and puts it in front, with the keyboard.
    virtual void BringForward() {}
    // Puts the window above every window that is not topmost, keeping its place and size.
    virtual void StayOnTop() = 0;
    // Ends the mouse capture and lets the platform move the window with the mouse
    // (kMoveByCaption), as a drag of a real title bar does; returns when the drag ends.
    virtual void Drag() = 0;
};

}  // namespace gi::forms
